#pragma once

#include "CompanyFields.h"

#include <string>

class FileDialogs;
class MessageBoxes;
struct ScheduleRow;

// What the schedule page needs of the rest of the window.
class ScheduleHost {
public:
    virtual ~ScheduleHost() = default;
    // The sizing page's case as a schedule row without a tag.
    virtual ScheduleRow CurrentCase() const = 0;
    // Puts the valve on the sizing page and sizes it there, so that the
    // chart, the report and the PDF are the valve's.
    virtual void ShowCase(const ScheduleRow& row) = 0;
    // The texts of the company page, with today's date when it has none.
    virtual CompanyTexts CompanyPage() const = 0;
    virtual std::string TemplatePath() const = 0;
    virtual MessageBoxes& Messages() = 0;
    virtual FileDialogs& Dialogs() = 0;
    // Brings the schedule page to the front.
    virtual void ShowSchedule() = 0;
};
