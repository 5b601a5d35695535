#pragma once

#include "FileNames.h"
#include "ReportModel.h"

#include <functional>
#include <string>
#include <vector>

struct ValveResult;

// The report model of a schedule's valve that was sized, in its units, with
// the company texts of its report (RowCompany).
ReportModel ValveReportModel(const ValveResult& result, const CompanyTexts& company);

// Writes the documents of a schedule's valves, each valve's report and data
// sheet under one name: its tag made safe for a file name, and unique within
// the run ("V-1", "V-1-2").
class ValveDocuments {
public:
    // Draws a data sheet into a file; throws ReportError.
    using SheetWriter = std::function<void(const std::string& path, const ReportModel& model)>;

    struct Folders {
        std::string reports; // "<name>.htm" here; empty: no reports
        std::string templatePath;
        std::string picture; // copied beside the reports once, as kReportPicture; empty: none
        std::string sheets;  // "<name>.pdf" here; empty: no data sheets
        SheetWriter writeSheet;
    };

    explicit ValveDocuments(Folders folders);

    bool Wanted() const { return !folders_.reports.empty() || !folders_.sheets.empty(); }
    // A name no valve may take, such as that of another file the run reads or writes.
    void Reserve(const std::string& name) { names_.Reserve(name); }
    // Throws ReportError when a file cannot be written; an earlier one of the
    // same name then stays as it was.
    // The data sheet names the valve by its tag.
    void Write(const std::string& tag, ReportModel model);

private:
    Folders folders_;
    UniqueFileNames names_;
    bool pictureCopied_ = false;
};
