/*
 * Turns one sizing run into what the size command prints: a readable text of aligned tables, or a
 * single JSON object. FormatText and FormatJson both read the SizingRun, the unit scheme and the
 * listing that SizeOutput holds by reference. Figures pass through ValueInScheme for display,
 * while the JSON also keeps each value in base units. The JSON helpers declared beside FormatJson
 * each write exactly one value, so each must be called where the writer expects a value after a
 * key. Text tables are laid out by Table, which measures cells in code points rather than bytes.
 */
#include "SizeOutput.h"

#include "AdvisoryNotes.h"
#include "Concat.h"
#include "EUnit.h"
#include "EValue.h"
#include "JsonWriter.h"
#include "ModelComparison.h"
#include "NumberText.h"
#include "UnitScheme.h"
#include "ValveChart.h"
#include "WaterNotes.h"

#include <algorithm>

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). So "m³/h", five bytes,
// counts as four, and cells with ³ or − line up with plain ASCII cells.
std::size_t DisplayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text already as wide as width, or wider, is returned whole and never cut; Pad("yes", 5) gives
// "yes  ".
std::string Pad(const std::string& text, std::size_t width) {
    const std::size_t shown = DisplayWidth(text);
    return shown >= width ? text : text + std::string(width - shown, ' ');
}

// Appends rows as lines of left-aligned columns: each column is as wide as its widest cell plus
// two blanks, and the last cell of a row goes unpadded. Rows may differ in length, since widths
// grows to the longest row. With cells "Kvs" and "12.5", the first column is 4 wide, so "Kvs" is
// padded to 6 characters.
void Table(std::string& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    for (const auto& row : rows) {
        std::string line;
        // Widths are taken over all rows first, so a cell is padded to the widest entry of its
        // column in any row. A line of blanks only is emptied by the trim below, because
        // find_last_not_of gives npos and npos + 1 wraps to 0.
        for (std::size_t c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? Pad(row[c], widths[c] + 2) : row[c];
        // An empty last cell leaves no blanks at the end of the line.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
}

} // namespace

// Without a water balance from ComputeWaterBalance, the member is a JSON null. Otherwise hot comes
// before cold, each with its outlet pressure, vapour pressure and sigma.
void WriteWaterJson(JsonWriter& w, const SizingRun& run) {
    const std::optional<WaterBalance> water = ComputeWaterBalance(run);
    if (!water) {
        w.Null();
        return;
    }
    w.BeginObject();
    // Pointers into water spare a copy of each port; they stay valid because water lives until the
    // function returns.
    for (const auto& [name, port] : {std::pair{"hot", &water->hot}, std::pair{"cold", &water->cold}}) {
        w.Key(name);
        w.BeginObject();
        w.Key("outlet_pressure"); // bar gauge
        w.Number(port->outletPressure);
        w.Key("vapour_pressure"); // bar absolute
        w.Number(port->vapourPressure);
        w.Key("sigma");
        WriteSigmaJson(w, port->sigma);
        w.EndObject();
    }
    w.EndObject();
}

// Writes the value twice: base is the number as computed, and text is that number converted and
// formatted for scheme. Unit is an empty string when the converted value carries no unit.
void WriteFigureJson(JsonWriter& w, double base, const EDimensions& dimension, const unitscheme& scheme) {
    const EValue value = ValueInScheme(base, dimension, scheme);
    w.BeginObject();
    w.Key("base");
    w.Number(base);
    w.Key("text");
    w.String(value.GetValText());
    w.Key("unit");
    w.String(value.Unit() != nullptr ? value.Unit()->name : std::string());
    w.EndObject();
}

// A missing sigma is written as null rather than left out, so the key written before it always
// gets a value.
void WriteSigmaJson(JsonWriter& w, const std::optional<double>& sigma) {
    if (sigma)
        w.Number(*sigma);
    else
        w.Null();
}

// Results is null whenever recommended is null in the same object, so a reader needs to check only
// one of them.
void WriteResultsJson(JsonWriter& w, const SizingRun& run, const unitscheme& scheme) {
    if (run.recommended == nullptr) {
        w.Null();
        return;
    }
    w.BeginObject();
    const auto result = [&](const char* key, double base, const EDimensions& dimension) {
        w.Key(key);
        WriteFigureJson(w, base, dimension, scheme);
    };
    result("actual_flow", run.actualFlow, dim::Flow);
    result("actual_cold_pdrop", run.actualPDropCold, dim::Pressure);
    result("actual_hot_pdrop", run.actualPDropHot, dim::Pressure);
    result("angle", run.angle, dim::Angle);
    w.EndObject();
}

void WriteModelsJson(JsonWriter& w, const SizingRun& run, const unitscheme& scheme) {
    // Writes one port as needed and offered Kv and the margin, with null when the comparison has
    // no margin.
    const auto port = [&w](const char* key, const PortComparison& p) {
        w.Key(key);
        w.BeginObject();
        w.Key("kv_needed");
        w.Number(p.needed);
        w.Key("kv_offered");
        w.Number(p.offered);
        w.Key("margin_percent");
        if (p.margin)
            w.Number(*p.margin);
        else
            w.Null();
        w.EndObject();
    };
    // Writes one object per entry of CompareModels, in its order. Each model's cases are indexed
    // like kCaseKeys, so case j is named minimum, normal or maximum, and there are at most three.
    w.BeginArray();
    for (const ModelComparison& m : CompareModels(run)) {
        w.BeginObject();
        w.Key("model");
        w.String(m.model->name);
        w.Key("kvs");
        w.Number(m.model->kvs);
        w.Key("passes");
        w.Bool(m.passes);
        w.Key("recommended");
        w.Bool(m.recommended);
        w.Key("all_cases");
        w.Bool(m.allCases);
        w.Key("reason");
        if (m.reason.empty())
            w.Null();
        else
            w.String(m.reason);
        w.Key("cases");
        w.BeginArray();
        for (std::size_t j = 0; j < m.cases.size(); ++j) {
            const CaseComparison& c = m.cases[j];
            w.BeginObject();
            w.Key("case");
            w.String(kCaseKeys[j]);
            w.Key("angle");
            w.Number(c.angle);
            port("hot", c.hot);
            port("cold", c.cold);
            w.Key("actual_flow");
            WriteFigureJson(w, c.actualFlow, dim::Flow, scheme);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

// withCv compares the scheme's address, not its content: only the very object that USScheme()
// returns adds Cv beside each Kv.
std::string FormatComparison(const SizingRun& run, const unitscheme& scheme) {
    const bool withCv = &scheme == &USScheme();
    const auto kv = [withCv](double value) {
        return withCv ? KvWithCv(value) : numbertext::Format(value, 2);
    };
    // A margin shows with two decimals and a percent sign, or a dash when the comparison has no
    // margin.
    const auto margin = [](const PortComparison& p) {
        return p.margin ? numbertext::Format(*p.margin, 2) + " %" : std::string("-");
    };
    // models is read with front() below, so CompareModels must give at least one model, each with
    // three cases.
    const std::vector<ModelComparison> models = CompareModels(run);

    std::string out = "Models compared:\n";
    std::vector<std::vector<std::string>> rows{
        {"Model", withCv ? "Kvs (Cvs)" : "Kvs", "Passes", "All cases", "Remark"}};
    for (const ModelComparison& m : models) {
        rows.push_back({m.model->name, kv(m.model->kvs), m.passes ? "yes" : "no", m.allCases ? "yes" : "no",
                        m.recommended ? "recommended" : m.reason});
    }
    Table(out, rows);
    // Each case gets its own table, and its heading shows the angle of the first model's case.
    // rows is reused, replaced by the new header row.
    const char* const caseNames[3] = {"Minimum", "Normal", "Maximum"};
    for (std::size_t j = 0; j < 3; ++j) {
        out +=
            Concat({"\n", caseNames[j], " case, angle ",
                    ValueInScheme(models.front().cases[j].angle, dim::Angle, scheme).GetValUnits(), ":\n"});
        const std::string kvName = withCv ? "Kv (Cv)" : "Kv";
        rows = {{"Model", Concat({"Hot ", kvName, " needed"}), "offered", "margin",
                 Concat({"Cold ", kvName, " needed"}), "offered", "margin", "Actual flow"}};
        for (const ModelComparison& m : models) {
            const CaseComparison& c = m.cases[j];
            rows.push_back({m.model->name, kv(c.hot.needed), kv(c.hot.offered), margin(c.hot),
                            kv(c.cold.needed), kv(c.cold.offered), margin(c.cold),
                            ValueInScheme(c.actualFlow, dim::Flow, scheme).GetValUnits()});
        }
        Table(out, rows);
    }
    out += withCv ? "Kv in m³/h at 1 bar, Cv in U.S. gpm at 1 psi; margin = offered / needed − 1."
                  : "Kv in m³/h at 1 bar; margin = offered / needed − 1.";
    return out;
}

std::string FormatText(const SizeOutput& o) {
    const SizingRun& run = o.run;
    const bool sized = run.recommended != nullptr;
    const auto figureIfSized = [&o, sized](double base, const EDimensions& dimension) {
        return sized ? ValueInScheme(base, dimension, o.scheme).GetValUnits() : std::string("???");
    };

    std::string out;
    Table(out, {
                   {"Recommended valve", run.recommendedText},
                   {"Actual flow", figureIfSized(run.actualFlow, dim::Flow)},
                   {"Actual cold P drop", figureIfSized(run.actualPDropCold, dim::Pressure)},
                   {"Actual hot P drop", figureIfSized(run.actualPDropHot, dim::Pressure)},
                   {"Operating angle", figureIfSized(run.angle, dim::Angle)},
                   {"Models tried", std::to_string(run.modelsTried)},
               });
    out += "\n";

    std::vector<std::vector<std::string>> rows{{"Case", "Outlet", "Hot flow", "Cold flow", "Hot Kv (Cv)",
                                                "Cold Kv (Cv)", "Angle", "Actual flow", "Cold P drop",
                                                "Hot P drop"}};
    // Writes one row per case, in the order of kCaseKeys. Kv columns use KvWithCv on the raw value
    // under every scheme, matching the "Kv (Cv)" headers, while temperatures, flows and angles are
    // converted to o.scheme. Actual flow is the sum of the actual cold and hot flows, added as
    // EValues before the raw value is taken.
    for (std::size_t j = 0; j < 3; ++j) {
        const ApplicationPoint& p = run.points[j];
        const auto unitless = [](const EValue& v) { return KvWithCv(v.GetRawVal()); };
        rows.push_back(
            {kCaseKeys[j], ValueInScheme(p.outletTemp.GetRawVal(), dim::Temperature, o.scheme).GetValUnits(),
             ValueInScheme(p.hotFlow.GetRawVal(), dim::Flow, o.scheme).GetValUnits(),
             ValueInScheme(p.coldFlow.GetRawVal(), dim::Flow, o.scheme).GetValUnits(), unitless(p.hotKv),
             unitless(p.coldKv), ValueInScheme(p.angle.GetRawVal(), dim::Angle, o.scheme).GetValUnits(),
             figureIfSized((p.actualColdFlow + p.actualHotFlow).GetRawVal(), dim::Flow),
             figureIfSized(p.coldPDrop.GetRawVal(), dim::Pressure),
             figureIfSized(p.hotPDrop.GetRawVal(), dim::Pressure)});
    }
    Table(out, rows);
    out += "Kv in m³/h at 1 bar, Cv in U.S. gpm at 1 psi; the normal case decides the model.";
    const std::vector<std::string> notes = AdvisoryNotes(run, o.scheme);
    // The Notes block is written only when AdvisoryNotes gives some, so a run without notes ends
    // at the footer line.
    if (!notes.empty()) {
        out += "\n\nNotes:";
        for (const std::string& note : notes)
            out += "\n- " + note;
    }
    if (o.withComparison)
        out += "\n\n" + FormatComparison(run, o.scheme);
    // Listing lines are joined by single newlines, with none after the last line.
    if (o.withListing) {
        out += "\n\n";
        for (std::size_t i = 0; i < o.listing.size(); ++i) {
            out += o.listing[i];
            if (i + 1 < o.listing.size())
                out += "\n";
        }
    }
    return out;
}

std::string FormatJson(const SizeOutput& o) {
    const SizingRun& run = o.run;
    JsonWriter w;
    w.BeginObject();
    w.Key("units");
    w.String(SchemeKey(o.scheme));
    w.Key("recommended");
    if (run.recommended != nullptr)
        w.String(run.recommended->name);
    else
        w.Null();
    w.Key("models_tried");
    w.Integer(run.modelsTried);

    w.Key("results");
    WriteResultsJson(w, run, o.scheme);
    w.Key("notes");
    w.BeginArray();
    for (const std::string& note : AdvisoryNotes(run, o.scheme))
        w.String(note);
    w.EndArray();
    w.Key("water");
    WriteWaterJson(w, run);

    w.Key("cases");
    w.BeginArray();
    for (std::size_t j = 0; j < 3; ++j) {
        const ApplicationPoint& p = run.points[j];
        w.BeginObject();
        w.Key("case");
        w.String(kCaseKeys[j]);
        // Every case value goes out raw, as GetRawVal gives it, not converted to o.scheme. The
        // table of pointers lets one loop write all sixteen keys.
        const std::pair<const char*, const EValue*> values[] = {
            {"outlet_temp", &p.outletTemp},
            {"hot_temp", &p.hotTemp},
            {"cold_temp", &p.coldTemp},
            {"hot_pressure", &p.hotPressure},
            {"cold_pressure", &p.coldPressure},
            {"outlet_flow", &p.outletFlow},
            {"hot_flow", &p.hotFlow},
            {"cold_flow", &p.coldFlow},
            {"hot_kv", &p.hotKv},
            {"cold_kv", &p.coldKv},
            {"total_kv", &p.totalKv},
            {"angle", &p.angle},
            {"actual_cold_flow", &p.actualColdFlow},
            {"actual_hot_flow", &p.actualHotFlow},
            {"cold_pdrop", &p.coldPDrop},
            {"hot_pdrop", &p.hotPDrop},
        };
        for (const auto& [key, value] : values) {
            w.Key(key);
            w.Number(value->GetRawVal());
            // The three Kv entries are recognised by address, and each is followed at once by its
            // Cv sibling, e.g. hot_kv then hot_cv.
            if (value == &p.hotKv || value == &p.coldKv || value == &p.totalKv) {
                w.Key(value == &p.hotKv ? "hot_cv" : value == &p.coldKv ? "cold_cv" : "total_cv");
                w.Number(KvToCv(value->GetRawVal()));
            }
        }
        w.EndObject();
    }
    w.EndArray();

    w.Key("models");
    WriteModelsJson(w, run, o.scheme);

    w.Key("listing");
    w.BeginArray();
    for (const std::string& line : o.listing)
        w.String(line);
    w.EndArray();
    w.EndObject();
    return w.Str();
}
