// The browser's and Node's entry into the core: each call takes the options
// as tervex-size names them and gives what tervex-size would print or write,
// through the same checks and formatting. Only the plumbing lives here.
#include "CaseCommand.h"
#include "ChartFigure.h"
#include "CompanyFields.h"
#include "DesignCase.h"
#include "EUnit.h"
#include "EValue.h"
#include "JsonWriter.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "ReportModel.h"
#include "ScheduleRunner.h"
#include "SizeCase.h"
#include "SizeOutput.h"
#include "SizeRequest.h"
#include "UnitScheme.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

namespace {

// Where the build embeds the report template and where a report is written
// before its bytes are handed over: the module's own memory file system.
constexpr const char* kTemplatePath = "/tervex/reporttemplate.htm";
constexpr const char* kReportPath = "/tmp/report.htm";

std::string output;    // the last call's text or bytes
std::string chart;     // the page's chart, apart from its JSON: an SVG text is long to escape
std::string errorText; // why it failed, as tervex-size tells it on standard error

// Options as name, NUL, value, NUL, ...: every option a browser may give is
// one of tervex-size's; those about files are its own business.
std::variant<GivenOptions, UsageError> ReadGiven(const char* data, int length, bool json) {
    GivenOptions given;
    const std::string all(data, static_cast<std::size_t>(length));
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t nameEnd = all.find('\0', at);
        const std::size_t valueEnd = all.find('\0', nameEnd + 1);
        std::string name = all.substr(at, nameEnd - at);
        std::string value = all.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        at = valueEnd + 1;
        const OptionRow* item = FindSizeOption(name);
        if (item == nullptr)
            return UsageError{"Unknown option '" + name + "'. (see --help)", json};
        if (item->touchesFiles)
            return UsageError{"--" + name + " names a file: not available in this module", json};
        given.values[name] = std::move(value);
    }
    if (json)
        given.values["json"] = "";
    return given;
}

std::variant<SizeRequest, UsageError> ReadRequest(const char* data, int length, bool json) {
    auto given = ReadGiven(data, length, json);
    if (auto* usage = std::get_if<UsageError>(&given))
        return *usage;
    const RequestSurroundings surroundings{[](const std::string& path) { return path; }, kTemplatePath, "",
                                           ""};
    return CheckSizeRequest(std::get<GivenOptions>(given), surroundings);
}

// The bytes of a file the call wrote, which goes once read.
std::string ReadWhole(const char* path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    std::remove(path);
    return bytes;
}

int Failed(bool json, const std::string& message, int code) {
    errorText = message;
    output = json ? ErrorJson(message) + "\n" : std::string();
    return code;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tervex_output() {
    return output.data();
}
EMSCRIPTEN_KEEPALIVE int tervex_output_size() {
    return static_cast<int>(output.size());
}
EMSCRIPTEN_KEEPALIVE const char* tervex_chart() {
    return chart.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* tervex_error() {
    return errorText.c_str();
}

// A buffer for the caller's text, valid until the next call.
EMSCRIPTEN_KEEPALIVE char* tervex_input(int size) {
    static std::string input;
    input.assign(static_cast<std::size_t>(size) + 1, '\0');
    return input.data();
}

// The regional decimal separator of the numbers shown and typed ("." or ",").
EMSCRIPTEN_KEEPALIVE void tervex_set_decimal(const char* separator) {
    numbertext::SetDecimalSeparator(separator);
}

// What `tervex-size --json` prints for the options; its exit code.
EMSCRIPTEN_KEEPALIVE int tervex_size(const char* data, int length) {
    errorText.clear();
    auto request = ReadRequest(data, length, true);
    if (auto* usage = std::get_if<UsageError>(&request))
        return Failed(true, usage->message, kExitUsage);
    const CaseCommandResult result = RunCaseCommand(std::get<SizeRequest>(request), {});
    if (result.code != 0)
        return Failed(true, result.error, result.code);
    output = result.output + "\n";
    return 0;
}

// The bytes `tervex-size --report FILE` writes for the options; its exit code.
EMSCRIPTEN_KEEPALIVE int tervex_report(const char* data, int length) {
    errorText.clear();
    auto request = ReadRequest(data, length, false);
    if (auto* usage = std::get_if<UsageError>(&request))
        return Failed(false, usage->message, kExitUsage);
    SizeRequest& r = std::get<SizeRequest>(request);
    r.reportPath = kReportPath;
    std::remove(kReportPath);
    const CaseCommandResult result = RunCaseCommand(r, {});
    if (result.code != 0)
        return Failed(false, result.error, result.code);
    output = ReadWhole(kReportPath);
    return 0;
}

// The result CSV `tervex-size --schedule FILE --output OUT` writes; its exit code.
EMSCRIPTEN_KEEPALIVE int tervex_schedule(const char* csv, int length) {
    errorText.clear();
    // Through files, as tervex-size reads and writes them.
    constexpr const char* kSchedulePath = "/tmp/schedule.csv";
    constexpr const char* kResultPath = "/tmp/result.csv";
    std::FILE* in = std::fopen(kSchedulePath, "wb");
    std::fwrite(csv, 1, static_cast<std::size_t>(length), in);
    std::fclose(in);
    in = std::fopen(kSchedulePath, "rb");
    std::FILE* out = std::fopen(kResultPath, "wb");
    ScheduleOptions options;
    options.defaultScheme = &MetricScheme();
    ScheduleError error;
    const int code = RunSchedule(in, out, options, error);
    std::fclose(in);
    std::fclose(out);
    output = ReadWhole(kResultPath);
    std::remove(kSchedulePath);
    std::remove(kResultPath);
    if (code == kExitUsage)
        errorText = error.reason;
    return code;
}

// For the page: each entry's label, unit, range, default and refusal in the
// options' scheme, what `tervex-size --json` prints for them and the chart
// the report draws (unless `withChart` is 0: a first result shows sooner
// without it), as one JSON object.
EMSCRIPTEN_KEEPALIVE int tervex_page(const char* data, int length, int withChart) {
    errorText.clear();
    auto request = ReadRequest(data, length, true);
    JsonWriter w;
    w.BeginObject();
    if (auto* usage = std::get_if<UsageError>(&request)) {
        w.Key("error");
        w.String(usage->message);
        w.EndObject();
        output = w.Str();
        return kExitUsage;
    }
    const SizeRequest& r = std::get<SizeRequest>(request);
    const unitscheme& scheme = *r.scheme;
    DesignCase entries(scheme);
    bool refused = false;
    w.Key("units");
    w.String(SchemeKey(scheme));
    w.Key("fields");
    w.BeginArray();
    for (const EntrySpec& item : kEntries) {
        const EValue shown = DesignCase::DefaultEntry(item.entry, scheme);
        w.BeginObject();
        w.Key("option");
        w.String(item.option);
        w.Key("label");
        w.String(item.label);
        w.Key("unit");
        w.String(shown.Unit() != nullptr ? shown.Unit()->name : std::string());
        w.Key("range");
        w.String(entries.RangeText(item.entry));
        w.Key("default");
        w.String(shown.GetValText());
        w.Key("refused");
        const std::optional<std::string>& text = r.entries[Index(item.entry)];
        const std::optional<std::string> reason = text ? entries.Apply(item.entry, *text) : std::nullopt;
        if (reason) {
            refused = true;
            w.String(*reason);
        } else {
            w.Null();
        }
        w.EndObject();
    }
    w.EndArray();
    const CaseCommandResult result = RunCaseCommand(r, {});
    w.Key("code");
    w.Integer(result.code);
    w.Key("message");
    if (result.code != 0)
        w.String(result.error);
    else
        w.Null();
    w.Key("company");
    w.BeginArray();
    for (const CompanySpec& item : kCompanyFields) {
        w.BeginObject();
        w.Key("option");
        w.String(item.option);
        w.Key("caption");
        w.String(item.caption);
        w.EndObject();
    }
    w.EndArray();
    // The run behind the text, for what the page shows beside it.
    const bool sized = !refused && result.run != nullptr;
    w.Key("recommended_text");
    if (sized)
        w.String(result.run->recommendedText);
    else
        w.Null();
    chart.clear();
    if (withChart != 0 && sized && result.run->recommended != nullptr) {
        const ReportModel model =
            BuildReportModel(*result.run, CaseReportSource(*result.entries, *result.run, scheme, r.company));
        ChartFigure figure = model.chart;
        AppendNotes(figure, model.notes);
        chart = RenderSvg(figure);
    }
    w.EndObject();
    // tervex-size's own text goes in as it is, byte for byte.
    output = w.Str();
    output.erase(output.rfind('}'));
    output += ",\"size\":" + (result.code == 0 ? result.output : ErrorJson(result.error)) + "}";
    return result.code;
}

// The text a field shows once the units switch: `text`, typed in the scheme
// `from`, in the scheme `to`, as the window shows it; the text as it is where
// it is no number of the field.
EMSCRIPTEN_KEEPALIVE int tervex_convert(const char* option, const char* text, const char* from,
                                        const char* to) {
    const unitscheme* fromScheme = ResolveScheme(from);
    const unitscheme* toScheme = ResolveScheme(to);
    output = text;
    for (const EntrySpec& item : kEntries) {
        if (item.option != option || fromScheme == nullptr || toScheme == nullptr)
            continue;
        EValue value = DesignCase::DefaultEntry(item.entry, *fromScheme);
        if (!CommitText(value, text))
            return 1;
        value.SetUnitScheme(*toScheme);
        output = value.GetValText();
        return 0;
    }
    return 1;
}

} // extern "C"
