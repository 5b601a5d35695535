// tervex-size: sizes one design case from the command line, exactly as the
// window's "Update Results" does, for scripts and for checking the engine.
#include "ArithmeticFault.h"
#include "DesignCase.h"
#include "EUnit.h"
#include "JsonWriter.h"
#include "NumberText.h"
#include "SizeOutput.h"
#include "UnitScheme.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kExitFailed = 1; // checks failed, arithmetic fault, nothing to report
constexpr int kExitUsage = 2;  // bad command line or bad number

struct NumberOption {
    const char* name;
    const char* fieldKey;
    const char* help;
};

constexpr NumberOption kNumberOptions[] = {
    {"cold-pressure", "cpspec", "Cold supply pressure at the valve."},
    {"cold-temp", "ctspec", "Cold supply temperature at the valve."},
    {"cold-drop", "pspecc", "Allowable pressure drop across the cold port, % of the cold supply pressure."},
    {"hot-pressure", "hpspec", "Hot supply pressure at the valve."},
    {"hot-temp", "htspec", "Hot supply temperature at the valve."},
    {"hot-drop", "pspech", "Allowable pressure drop across the hot port, % of the hot supply pressure."},
    {"flow", "ofspec", "Required outlet flow."},
    {"outlet-min", "otmin", "Minimum required outlet temperature."},
    {"outlet-normal", "otspec", "Normal (specified) required outlet temperature."},
    {"outlet-max", "otmax", "Maximum required outlet temperature."},
};

void PrintLine(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

// Reports an error: the message on stderr, and as {"error": ...} on stdout for --json.
int Fail(bool json, const std::string& message, int code) {
    PrintLine(stderr, message);
    if (json) {
        JsonWriter writer;
        writer.BeginObject();
        writer.Key("error");
        writer.String(message);
        writer.EndObject();
        PrintLine(stdout, writer.str());
    }
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervex-size"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERVEX_VERSION));
    numbertext::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sizes a three-port temperature control valve that mixes a hot and a cold supply and recommends\n"
        "the smallest suitable Tervex model. Numbers are in the display units of the chosen scheme\n"
        "(drops in %), written with the regional decimal separator; an option left out takes the\n"
        "window's default (4 bar, 20 °C, 35 %, 4 bar, 80 °C, 35 %, 100 lpm, 40/50/60 °C)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption unitsOption(QStringLiteral("units"),
                                         QStringLiteral("Unit scheme: metric (default) or U.S."),
                                         QStringLiteral("name"), QStringLiteral("metric"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the result as JSON."));
    const QCommandLineOption listingOption(QStringLiteral("listing"),
                                           QStringLiteral("Also print the case-analysis listing of the run."));
    parser.addOption(unitsOption);
    parser.addOption(jsonOption);
    parser.addOption(listingOption);
    std::vector<QCommandLineOption> numberOptions;
    for (const NumberOption& option : kNumberOptions) {
        numberOptions.emplace_back(QString::fromLatin1(option.name), QString::fromUtf8(option.help),
                                   QStringLiteral("X"));
        parser.addOption(numberOptions.back());
    }

    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(false, "tervex-size: " + parser.errorText().toStdString() + " (see --help)", kExitUsage);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const bool json = parser.isSet(jsonOption);
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(json, "tervex-size: unexpected argument \"" + parser.positionalArguments().first().toStdString() +
                              "\" (see --help)",
                    kExitUsage);
    }

    const std::string unitsName = parser.value(unitsOption).toStdString();
    const unitscheme* scheme = LookupUnitScheme(unitsName);
    if (scheme == nullptr && TStringMap<int>::KeysMatch(unitsName, "us")) {
        scheme = LookupUnitScheme("u.s.");
    }
    if (scheme == nullptr) {
        return Fail(json, "--units: unknown unit scheme \"" + unitsName + "\" (use metric or U.S.)", kExitUsage);
    }
    const bool metric = scheme == &MetricScheme();

    DesignCase designCase(*scheme);
    for (std::size_t i = 0; i < numberOptions.size(); ++i) {
        if (!parser.isSet(numberOptions[i]))
            continue;
        const NumberOption& option = kNumberOptions[i];
        const std::string text = parser.value(numberOptions[i]).toStdString();
        switch (designCase.SetText(option.fieldKey, text)) {
        case DesignCase::Entry::Accepted:
        case DesignCase::Entry::UnknownKey:
            break;
        case DesignCase::Entry::NotANumber:
            return Fail(json, std::string("--") + option.name + ": \"" + text + "\" is not a number", kExitUsage);
        case DesignCase::Entry::OutOfRange:
            return Fail(json,
                        std::string("--") + option.name + ": " + text + " is outside the allowed range " +
                            designCase.RangeText(option.fieldKey),
                        kExitUsage);
        }
    }

    const SizingInputs inputs = designCase.Inputs();
    if (const auto message = CheckTemperatures(inputs))
        return Fail(json, *message, kExitFailed);

    std::vector<std::string> listing;
    std::unique_ptr<SizingRun> run;
    try {
        run = SizeValve(inputs, listing);
    } catch (const ArithmeticFault& fault) {
        return Fail(json, fault.what(), kExitFailed);
    }

    SizeOutput output{*run, *scheme, metric ? "metric" : "u.s.", listing, parser.isSet(listingOption)};
    PrintLine(stdout, json ? FormatJson(output) : FormatText(output));
    return 0;
}
