/*
 * Appends a fixed text trace of a point to `lines`. It is a heading, the five given supply and
 * outlet values, then the two required flows with their Kv values and the total Kv, and a closing
 * blank line: fourteen lines in all.
 */
#include "CaseListing.h"

#include "ApplicationPoint.h"

void AppendCaseListing(const ApplicationPoint& point, std::vector<std::string>& lines) {
    // Each line is the label followed directly by GetValText's text. The leading blanks in the
    // labels are written as they stand.
    const auto line = [&lines](const char* label, const EValue& value) {
        lines.push_back(label + value.GetValText());
    };
    lines.emplace_back("                                     *** Case Analysis ***");
    lines.emplace_back("  Given:");
    line(" Required Temperature = ", point.outletTemp);
    line("Cold Supply Temperature = ", point.coldTemp);
    line("Cold Supply Pressure = ", point.coldPressure);
    line("Hot Supply Temperature = ", point.hotTemp);
    line(" Hot Supply Pressure = ", point.hotPressure);
    lines.emplace_back("  Results:");
    line("   Required Cold Flow = ", point.coldFlow);
    line("Cold Kv = ", point.coldKv);
    line(" Required Hot Flow = ", point.hotFlow);
    line("Hot Kv = ", point.hotKv);
    line("Total Kv = ", point.totalKv);
    lines.emplace_back();
}
