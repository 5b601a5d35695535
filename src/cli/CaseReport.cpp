/*
 * Fills the report data for a sized case: the four supply entries are shown as text in the
 * scheme's units, the sized points are referenced, the recommendation is copied and the chart is
 * drawn as SVG.
 */
#include "CaseReport.h"

#include "ChartFigure.h"

#include "EValue.h"
#include "SizeOutput.h"
#include "SizingEngine.h"

ReportData CaseReportData(const SizingRun& run, const unitscheme& scheme,
                          const std::array<std::string, 9>& company) {
    ReportData data;
    data.company = company;
    const SizingInputs& in = run.inputs;
    data.supply = {Shown(in.hotTemp, "Temperature", scheme).GetValUnits(),
                   Shown(in.hotPressure, "Pressure", scheme).GetValUnits(),
                   Shown(in.coldTemp, "Temperature", scheme).GetValUnits(),
                   Shown(in.coldPressure, "Pressure", scheme).GetValUnits()};
    // Only the address of run.points is stored, so the run must outlive the returned data.
    data.points = &run.points;
    data.schemeName = SchemeCaption(scheme);
    data.recommended = run.recommendedText;
    data.chartSvg = ValveChartSvg(run, scheme);
    return data;
}
