#pragma once

#include "DesignCase.h"
#include "SizingEngine.h"

#include <functional>
#include <memory>
#include <string>

struct ReportModel;
struct SizeRequest;

// What sizing one case came to: the text to print, or the reason it failed
// and the exit code that goes with it.
struct CaseCommandResult {
    int code = 0;
    std::string output; // the summary or JSON, without its last line feed
    std::string error;  // why not, when code is not 0
    // The case as it was sized, for a front end that shows more of it than
    // the text (the browser's chart); none unless the case was sized.
    std::unique_ptr<DesignCase> entries;
    std::unique_ptr<SizingRun> run;
};

// Draws the data sheet of a sized case into the file the request names;
// throws ReportError.
using SheetDrawer = std::function<void(const ReportModel& model)>;

// Sizes the request's one case, writes its report (and its data sheet, when
// it names one, through `drawSheet`) and formats what tervex-size prints.
CaseCommandResult RunCaseCommand(const SizeRequest& request, const SheetDrawer& drawSheet);

// {"error": message}, as JSON output reports a failure.
std::string ErrorJson(const std::string& message);
