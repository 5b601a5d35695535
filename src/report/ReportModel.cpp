/*
 * Turns a sizing run and the front end's texts into a ReportModel of display strings.
 * CaseReportSource flattens a DesignCase into raw entry values and passes them to
 * ValveReportSource. ValveReportSource formats the hot and cold supply figures and keeps only the
 * scheme's caption. BuildReportModel then uses that caption to format each case, the required flow
 * and one line per compared catalogue model. It also lays out the chart and the brief notes. The
 * scheme passes between the two steps only as that name.
 */
#include "ReportModel.h"

#include "AdvisoryNotes.h"
#include "DesignCase.h"
#include "ModelComparison.h"
#include "NumberText.h"
#include "UnitScheme.h"
#include "ValveChart.h"

namespace {

// Each value is made afresh from the point, so the report shows the scheme
// selected now whatever unit the point's own values were last given.
std::string ReportFigure(EValue value, const EDimensions& dimension, std::string_view schemeName) {
    // value is taken by copy, so setting its dimension and scheme here leaves the caller's point
    // untouched.
    value.SetValueType(dimension);
    value.SetUnitScheme(schemeName);
    return value.GetValUnits();
}

std::string KvText(double kv) {
    // Two decimals and no unit text; Kv and Cv are shown as bare numbers.
    return numbertext::Format(kv, 2);
}

ReportCase CaseTexts(const ApplicationPoint& point, std::string_view schemeName) {
    ReportCase c;
    c.outletTemp = ReportFigure(point.outletTemp, dim::Temperature, schemeName);
    // Built from the displayed number, not copied: it starts with no unit.
    c.angle = ReportFigure(EValue(point.angle.GetVal()), dim::Angle, schemeName);
    // The valve's flow is the cold and hot port flows added together before formatting.
    c.flow = ReportFigure(point.actualColdFlow + point.actualHotFlow, dim::Flow, schemeName);
    c.coldPDrop = ReportFigure(point.coldPDrop, dim::Pressure, schemeName);
    c.hotPDrop = ReportFigure(point.hotPDrop, dim::Pressure, schemeName);
    c.hotKv = KvText(point.hotKv.GetRawVal());
    // Cv is derived from the raw Kv, not from its formatted text, so it is rounded only once.
    c.hotCv = KvText(KvToCv(point.hotKv.GetRawVal()));
    c.coldKv = KvText(point.coldKv.GetRawVal());
    c.coldCv = KvText(KvToCv(point.coldKv.GetRawVal()));
    return c;
}

SupplyTexts Supply(const std::array<double, kEntryCount>& entries, const unitscheme& scheme, Entry temp,
                   Entry pressure, Entry drop) {
    const auto text = [&](Entry entry) {
        // Each entry is looked up by its index in the flat array and formatted with the dimension
        // its spec records.
        return FigureText(entries[Index(entry)], Spec(entry).dimension, scheme);
    };
    // Brace order temp, pressure, drop matches the member order of SupplyTexts.
    return {text(temp), text(pressure), text(drop)};
}

} // namespace

ReportSource CaseReportSource(const DesignCase& entries, const SizingRun& run, const unitscheme& scheme,
                              const CompanyTexts& company) {
    std::array<double, kEntryCount> values;
    // Every spec in kEntries fills its own slot with the entry's raw value.
    for (const EntrySpec& spec : kEntries)
        values[Index(spec.entry)] = entries.Value(spec.entry).GetRawVal();
    return ValveReportSource(values, run.recommendedText, scheme, company);
}

ReportSource ValveReportSource(const std::array<double, kEntryCount>& entries, const std::string& recommended,
                               const unitscheme& scheme, const CompanyTexts& company) {
    ReportSource source;
    source.company = company;
    source.hot = Supply(entries, scheme, Entry::HotTemp, Entry::HotPressure, Entry::HotDrop);
    source.cold = Supply(entries, scheme, Entry::ColdTemp, Entry::ColdPressure, Entry::ColdDrop);
    // Only the caption is kept; BuildReportModel looks the scheme up again by this name.
    source.schemeName = SchemeCaption(scheme);
    source.recommended = recommended;
    return source;
}

ReportModel BuildReportModel(const SizingRun& run, const ReportSource& source) {
    ReportModel model;
    model.company = source.company;
    model.hot = source.hot;
    model.cold = source.cold;
    // cases has three slots filled from run.points by the same index, so the run must hold at
    // least three points.
    for (std::size_t j = 0; j < model.cases.size(); ++j)
        model.cases[j] = CaseTexts(run.points[j], source.schemeName);
    model.recommended = source.recommended;
    // Point 1 is the normal case, the middle of minimum, normal and maximum.
    model.requiredFlow = ReportFigure(run.points[1].outletFlow, dim::Flow, source.schemeName);
    const auto margin = [](const PortComparison& port) {
        // A port with a margin shows for example "33.98 %"; one without shows an en dash.
        return port.margin ? numbertext::Format(*port.margin, 2) + " %" : std::string("\u2013");
    };
    for (const ModelComparison& compared : CompareModels(run)) {
        // Each model line reports the normal case only.
        const CaseComparison& normal = compared.cases[1];
        model.models.push_back({compared.model->name, KvText(compared.model->kvs), margin(normal.hot),
                                margin(normal.cold),
                                ReportFigure(EValue(normal.actualFlow), dim::Flow, source.schemeName),
                                compared.passes, compared.recommended});
    }
    const unitscheme* named = LookupUnitScheme(source.schemeName);
    // A caption that names no scheme lays out the chart and notes in the metric scheme.
    const unitscheme& scheme = named != nullptr ? *named : MetricScheme();
    model.chart = LayoutValveChart(BuildValveChart(run), scheme);
    model.notes = AdvisoryNotes(run, scheme, NoteStyle::Brief);
    return model;
}
