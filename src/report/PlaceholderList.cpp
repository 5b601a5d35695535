/*
 * Flattens a report model into placeholder order by writing through one advancing iterator:
 * company texts, four supply figures, five figures per case, then the recommended model.
 */
#include "PlaceholderList.h"

#include "ReportModel.h"

std::array<std::string, kPlaceholderCount> PlaceholderTexts(const ReportModel& model) {
    std::array<std::string, kPlaceholderCount> texts;
    auto next = texts.begin();
    for (const std::string& text : model.company)
        *next++ = text;
    for (const std::string* text :
         {&model.hot.temp, &model.hot.pressure, &model.cold.temp, &model.cold.pressure})
        *next++ = *text;
    for (const ReportCase& c : model.cases) {
        for (const std::string* text : {&c.outletTemp, &c.angle, &c.flow, &c.coldPDrop, &c.hotPDrop})
            *next++ = *text;
    }
    *next++ = model.recommended;
    // The sum mirrors the loops above, so a changed count fails the build instead of writing past
    // the array.
    static_assert(kCompanyCount + 4 + 3 * 5 + 1 == kPlaceholderCount);
    return texts;
}
