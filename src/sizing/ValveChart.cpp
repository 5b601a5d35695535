/*
 * Turns a finished sizing run into what the valve chart and advisory notes show. BuildValveChart
 * samples one model across the travel, recording each port's Kv and the outlet temperature it
 * delivers, and copies the three cases' required figures. OperatingNotes reads the same run and
 * compares figures as the notes print them.
 */
#include "ValveChart.h"

#include "Concat.h"
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace {

const char* const kCaseNames[3] = {"Minimum", "Normal", "Maximum"};

} // namespace

// Each port's flow is its Kv at the angle times the root of supply pressure × fraction. The result
// is the flow-weighted mean of the supply temperatures, e.g. equal flows give (353 + 293) / 2 =
// 323 K.
std::optional<double> DeliveredOutletTemp(const f3valve& model, const SizingInputs& in, double angle) {
    const double hotFlow = std::sqrt(in.hotPressure * in.hotFraction) * model.GetHotKv(angle);
    const double coldFlow = std::sqrt(in.coldPressure * in.coldFraction) * model.GetColdKv(angle);
    const double total = hotFlow + coldFlow;
    // A zero total (both ports closed), or a NaN one from a negative product under a root, gives
    // none rather than a division.
    if (!(total > 0.0) || !std::isfinite(total))
        return std::nullopt;
    return (hotFlow * in.hotTemp + coldFlow * in.coldTemp) / total;
}

ValveChart BuildValveChart(const SizingRun& run, const ValveCatalogue& catalogue, double step) {
    ValveChart chart;
    chart.recommended = run.recommended != nullptr;
    // With no recommendation, the chart still shows the catalogue's first model, so the cases can
    // be drawn against it.
    chart.model = run.recommended != nullptr ? run.recommended : catalogue.Object(0);
    chart.hotTemp = run.inputs.hotTemp;
    chart.coldTemp = run.inputs.coldTemp;

    // With the default step of 0.5, (230 − 90) / 0.5 = 280 intervals, so there are 281 samples.
    // Rounding rather than truncating keeps a quotient such as 279.9999 from dropping one.
    const int samples = static_cast<int>(std::lround((kTravelEnd - kTravelStart) / step)) + 1;
    chart.angles.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        // Computed afresh each time so the last sample lands exactly on the end of travel.
        const double angle = i + 1 == samples ? kTravelEnd : kTravelStart + i * step;
        chart.angles.push_back(angle);
        chart.hotKv.push_back(chart.model->GetHotKv(angle));
        chart.coldKv.push_back(chart.model->GetColdKv(angle));
        chart.deliveredTemp.push_back(DeliveredOutletTemp(*chart.model, run.inputs, angle)
                                          .value_or(std::numeric_limits<double>::quiet_NaN()));
    }

    for (std::size_t j = 0; j < 3; ++j) {
        const ApplicationPoint& p = run.points[j];
        chart.cases[j] = {kCaseNames[j], p.angle.GetRawVal(), p.hotKv.GetRawVal(), p.coldKv.GetRawVal(),
                          p.outletTemp.GetRawVal()};
    }
    return chart;
}

std::string KvWithCv(double kv) {
    return Concat({numbertext::Format(kv, 2), " (", numbertext::Format(KvToCv(kv), 2), ")"});
}

namespace {

std::string Num(double value) {
    return numbertext::Format(value, 2);
}

std::string KvCv(double kv) {
    return Concat({"Kv ", Num(kv), " (Cv ", Num(KvToCv(kv)), ")"});
}

// The number as a note shows it. Differences and shortfalls are worked out
// from these, so a reader who checks a note's arithmetic finds it adds up.
double NoteFigure(double value) {
    return numbertext::TwoDecimalValue(value).value_or(value);
}

} // namespace

std::vector<std::string> OperatingNotes(const SizingRun& run, NoteStyle style) {
    const bool brief = style == NoteStyle::Brief;
    std::vector<std::string> notes;
    const f3valve* model = run.recommended;
    if (model == nullptr)
        return notes;

    // Rounded as the note prints it, so 109.996° reads 110.00 and draws no note.
    const double normalAngle = NoteFigure(run.points[1].angle.GetRawVal());
    if (normalAngle < kMiddleStart || normalAngle > kMiddleEnd) {
        const bool below = normalAngle < kMiddleStart;
        // E.g. a normal angle of 95° lies 110 − 95 = 15° below the middle.
        const double by = below ? kMiddleStart - normalAngle : normalAngle - kMiddleEnd;
        const std::string middle = Concat({" the middle of the travel (", numbertext::Format(kMiddleStart, 0),
                                           "° to ", numbertext::Format(kMiddleEnd, 0), "°)"});
        const char* side = below ? "below" : "above";
        if (brief) {
            notes.push_back(
                Concat({"Normal case: angle ", Num(normalAngle), "° is ", Num(by), "° ", side, middle, "."}));
        } else {
            notes.push_back(Concat({"Normal case: the operating angle ", Num(normalAngle), "° lies ", Num(by),
                                    "° ", side, middle, ", where the valve controls coarsely."}));
        }
    }

    // Only the minimum and maximum cases are checked here. The normal case already fit this
    // model's ports when it was chosen.
    for (std::size_t j : {std::size_t(0), std::size_t(2)}) {
        const ApplicationPoint& p = run.points[j];
        const double angle = p.angle.GetRawVal();
        // The Cv beside a Kv is converted from the exact Kv, as everywhere else.
        const struct {
            const char* port;
            double need;
            double offered;
        } ports[] = {{"hot", p.hotKv.GetRawVal(), model->GetHotKv(angle)},
                     {"cold", p.coldKv.GetRawVal(), model->GetColdKv(angle)}};
        for (const auto& port : ports) {
            // Rounding keeps the order, so only a need above the offer can show as one.
            if (!(port.need > port.offered))
                continue;
            const double need = NoteFigure(port.need);
            const double offered = NoteFigure(port.offered);
            // Rounding can make the two equal, e.g. a need of 4.004 and an offer of 4.001 both
            // show 4.00. No shortfall is then claimed.
            if (!(need > offered))
                continue;
            // The shortfall is relative to the offer: a need of 5.00 against 4.00 is (5 − 4) / 4 ×
            // 100 = 25 % short. An offer of zero has no ratio.
            const std::string shortBy = offered > 0.0 ? Num((need - offered) / offered * 100) + " % short"
                                                      : std::string("the port is closed there");
            if (brief) {
                notes.push_back(
                    Concat({kCaseNames[j], " case: ", port.port, " port ", shortBy, " (needs Kv ",
                            Num(port.need), ", offers ", Num(port.offered), " at ", Num(angle), "°)."}));
                continue;
            }
            notes.push_back(Concat({kCaseNames[j], " case: the ", port.port, " port needs ", KvCv(port.need),
                                    " at ", Num(angle), "°, but the ", model->name, " offers ",
                                    KvCv(port.offered), ": ", shortBy, "."}));
        }
    }
    return notes;
}
