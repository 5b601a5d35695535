#pragma once

#include <stdexcept>
#include <string>

struct ReportModel;

// The picture the report template shows, under the name it refers to it by:
// it belongs beside every report.
inline constexpr const char* kReportPicture = "tervex-schematic.jpg";

class ReportError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the template, fills in the placeholders and the chart, and writes the
// report. Throws ReportError("Cannot open file <templatePath>") or
// ReportError("Cannot create file <outputPath>"); an earlier report at
// outputPath is then left as it was.
void GenerateReport(const std::string& templatePath, const std::string& outputPath, const ReportModel& model);
