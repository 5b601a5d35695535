#pragma once

#include "ApplicationPoint.h"

#include <array>
#include <stdexcept>
#include <string>

class ReportError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ReportData {
    // UTF-8, as the nine company boxes read: application, engineer, company name, address 1, address 2,
    // contact, phone, email, date.
    std::array<std::string, 9> company;
    // UTF-8 GetValUnits texts of the hot temperature, hot pressure, cold temperature and cold pressure
    // fields.
    std::array<std::string, 4> supply;
    // The three points of the latest completed sizing run.
    const std::array<ApplicationPoint, 3>* points = nullptr;
    // What the units selector shows: "Metric" or "U.S." (any case; an unknown name leaves units unchanged).
    std::string schemeName;
    // UTF-8, as the recommended-valve box reads.
    std::string recommended;
    // UTF-8 SVG for "{chart}", filled in after all other placeholders; may be empty.
    std::string chartSvg;
};

// Reads the template, fills in the placeholders and writes the report.
// Throws ReportError("Cannot open file <templatePath>") or ReportError("Cannot create file <outputPath>"); an
// earlier report at outputPath is then left as it was. Throws std::invalid_argument when `points` is null.
void GenerateReport(const std::string& templatePath, const std::string& outputPath, const ReportData& data);
