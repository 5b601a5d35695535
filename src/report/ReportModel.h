#pragma once

#include "ChartFigure.h"
#include "CompanyFields.h"
#include "Entries.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class DesignCase;
struct SizingRun;
class unitscheme;

// The red warning and the disclaimer at the foot of the window and of a data sheet.
inline constexpr std::string_view kRatingsWarning =
    "Refer to Brenlow Datasheets to ensure pressure and temperature ratings are not exceeded!";
inline constexpr std::string_view kDisclaimer =
    "This program provides general guidance only and does not purport to cover all factors influencing a "
    "valve selection decision. The user should continue to follow best practice valve selection procedures "
    "and should not rely on this program.";

// A supply as its fields show it: value and unit ("80.00 °C", "4.00 bar", "35.00 %").
struct SupplyTexts {
    std::string temp;
    std::string pressure;
    std::string drop;
};

// What a report is made of, as the front end has it.
struct ReportSource {
    CompanyTexts company; // UTF-8, as the company boxes read
    SupplyTexts hot;
    SupplyTexts cold;
    std::string schemeName;  // what the units selector shows; a name of no scheme leaves units as they are
    std::string recommended; // as the recommended-valve box reads
};

// The source of a case sized without a window: the fields of `entries` (in
// the scheme they were given in) and the run's recommendation.
ReportSource CaseReportSource(const DesignCase& entries, const SizingRun& run, const unitscheme& scheme,
                              const CompanyTexts& company);
// The same from the base values of the entries as the sizing read them.
ReportSource ValveReportSource(const std::array<double, kEntryCount>& entries, const std::string& recommended,
                               const unitscheme& scheme, const CompanyTexts& company);

// One case of the report, every figure as text with its unit.
struct ReportCase {
    std::string outletTemp;
    std::string angle;
    std::string flow; // what the valve passes at the allowable drops
    std::string coldPDrop;
    std::string hotPDrop;
    std::string hotKv; // required, m³/h at 1 bar, and the same as Cv
    std::string hotCv;
    std::string coldKv;
    std::string coldCv;
};

// One catalogue model against the normal case, as the data sheet compares them.
struct ReportModelLine {
    std::string model;
    std::string kvs;
    std::string hotMargin; // "33.98 %", or "–" where the port needs nothing
    std::string coldMargin;
    std::string flow; // what it passes at the normal angle and the allowable drops
    bool passes = false;
    bool recommended = false;
};

// Everything a report or data sheet shows, built once for every output.
struct ReportModel {
    std::string tag; // the valve's, for a schedule's data sheet; empty for a single case
    CompanyTexts company;
    SupplyTexts hot;
    SupplyTexts cold;
    std::array<ReportCase, 3> cases; // minimum, normal, maximum outlet temperature
    std::string recommended;
    std::string requiredFlow;            // the duty's outlet flow with its unit
    std::vector<ReportModelLine> models; // every catalogue model, in order
    ChartFigure chart;                   // without the notes
    std::vector<std::string> notes;      // operating notes, brief
};

ReportModel BuildReportModel(const SizingRun& run, const ReportSource& source);
