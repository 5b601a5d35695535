#include "PlaceholderList.h"

#include "ApplicationPoint.h"
#include "ReportGenerator.h"

#include <stdexcept>

namespace {

// Each value is made afresh from the point, so the report shows the scheme
// selected now whatever unit the point's own values were last given.
std::string Shown(EValue value, std::string_view dimension, std::string_view schemeName) {
    value.SetValueType(dimension);
    value.SetUnitScheme(schemeName);
    return value.GetValUnits();
}

} // namespace

std::array<std::string, 5> CaseTexts(const ApplicationPoint& point, std::string_view schemeName) {
    return {
        Shown(point.outletTemp, "Temperature", schemeName),
        // Built from the displayed number, not copied: it starts with no unit.
        Shown(EValue(point.angle.GetVal()), "Angle", schemeName),
        Shown(point.actualColdFlow + point.actualHotFlow, "Flow", schemeName),
        Shown(point.coldPDrop, "Pressure", schemeName),
        Shown(point.hotPDrop, "Pressure", schemeName),
    };
}

std::array<std::string, kPlaceholderCount> BuildReplaceList(const ReportData& data) {
    if (data.points == nullptr)
        throw std::invalid_argument("BuildReplaceList: no sizing run to report");

    std::array<std::string, kPlaceholderCount> texts;
    auto next = texts.begin();
    for (const std::string& text : data.company)
        *next++ = text;
    for (const std::string& text : data.supply)
        *next++ = text;
    for (const ApplicationPoint& point : *data.points) {
        for (std::string& text : CaseTexts(point, data.schemeName))
            *next++ = std::move(text);
    }
    *next++ = data.recommended;
    static_assert(9 + 4 + 3 * 5 + 1 == kPlaceholderCount);
    return texts;
}
