// tervex-size: sizes one design case from the command line, exactly as the
// window's "Update Results" does, for scripts and for checking the engine.
#include "ArithmeticFault.h"
#include "CaseReport.h"
#include "DesignCase.h"
#include "EUnit.h"
#include "EntryOptions.h"
#include "JsonWriter.h"
#include "NumberText.h"
#include "ScheduleRunner.h"
#include "SizeOutput.h"
#include "UnitScheme.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kExitFailed = 1; // checks failed, arithmetic fault, no model, report not written
constexpr int kExitUsage = 2;  // bad command line or bad number

struct TextOption {
    const char* name;
    const char* help;
};

// The nine company texts of the report, in the order of its company boxes.
constexpr TextOption kCompanyOptions[] = {
    {"application", "Report: application description."},
    {"engineer", "Report: sizing engineer and rep."},
    {"company-name", "Report: company name."},
    {"address1", "Report: address, first line."},
    {"address2", "Report: address, second line."},
    {"contact", "Report: contact name."},
    {"phone", "Report: phone."},
    {"email", "Report: email."},
    {"date", "Report: date (default: today in the regional short format)."},
};
constexpr std::size_t kDateOption = 8;

std::string AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath().toStdString();
}

std::array<std::string, 9> CompanyTexts(const QCommandLineParser& parser,
                                        const std::vector<QCommandLineOption>& companyOptions) {
    std::array<std::string, 9> company;
    for (std::size_t i = 0; i < companyOptions.size(); ++i)
        company[i] = parser.value(companyOptions[i]).toStdString();
    if (!parser.isSet(companyOptions[kDateOption]))
        company[kDateOption] =
            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    return company;
}

std::string TemplatePath(const QCommandLineParser& parser, const QCommandLineOption& templateOption) {
    return AbsolutePath(
        parser.isSet(templateOption)
            ? parser.value(templateOption)
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reporttemplate.htm")));
}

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

int RunScheduleCommand(const QCommandLineParser& parser, const QCommandLineOption& scheduleOption,
                       const QCommandLineOption& outputOption, const QCommandLineOption& reportDirOption,
                       const QCommandLineOption& templateOption,
                       const std::vector<QCommandLineOption>& companyOptions, const unitscheme& scheme,
                       bool json) {
    ScheduleOptions options;
    options.defaultScheme = &scheme;
    options.json = json;
    options.progress = isatty(STDERR_FILENO) != 0;
    if (parser.isSet(reportDirOption)) {
        options.reportDir = AbsolutePath(parser.value(reportDirOption));
        options.templatePath = TemplatePath(parser, templateOption);
        options.company = CompanyTexts(parser, companyOptions);
    }

    const std::string schedulePath = parser.value(scheduleOption).toStdString();
    std::FILE* in = schedulePath == "-" ? stdin : std::fopen(schedulePath.c_str(), "rb");
    if (in == nullptr)
        return Fail(false,
                    "tervex-size: cannot read the schedule " + schedulePath + ": " + std::strerror(errno), 2);
    std::FILE* out = stdout;
    const std::string outputPath = parser.value(outputOption).toStdString();
    if (!outputPath.empty() && outputPath != "-") {
        out = std::fopen(outputPath.c_str(), "wb");
        if (out == nullptr)
            return Fail(false, "tervex-size: cannot write " + outputPath + ": " + std::strerror(errno), 2);
    }
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

    std::string fileError;
    const int code = RunSchedule(in, out, options, fileError);
    if (in != stdin)
        std::fclose(in);
    const bool written = std::fflush(out) == 0 && (out == stdout || std::fclose(out) == 0);
    if (code == 2)
        return Fail(false, "tervex-size: " + schedulePath + ": " + fileError, 2);
    if (!written)
        return Fail(
            false,
            "tervex-size: cannot write " + (outputPath.empty() ? std::string("the results") : outputPath), 2);
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervex-size"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tervex::kVersion));
    numbertext::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sizes a three-port temperature control valve that mixes a hot and a cold supply and recommends\n"
        "the smallest suitable Tervex model. Numbers are in the display units of the chosen scheme\n"
        "(drops in %), written with the regional decimal separator; an option left out takes the\n"
        "window's default (4 bar, 20 °C, 35 %, 4 bar, 80 °C, 35 %, 100 lpm, 40/50/60 °C).\n"
        "With --report, also writes the HTML report of the sized case, as the window's \"Generate Report\"\n"
        "does, in the chosen units; it needs a recommended model."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption unitsOption(QStringLiteral("units"),
                                         QStringLiteral("Unit scheme: metric (default) or U.S."),
                                         QStringLiteral("name"), QStringLiteral("metric"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the result as JSON."));
    const QCommandLineOption listingOption(
        QStringLiteral("listing"), QStringLiteral("Also print the case-analysis listing of the run."));
    parser.addOption(unitsOption);
    parser.addOption(jsonOption);
    parser.addOption(listingOption);
    std::vector<QCommandLineOption> numberOptions;
    for (const EntryOption& option : kEntryOptions) {
        numberOptions.emplace_back(QString::fromLatin1(option.name), QString::fromUtf8(option.help),
                                   QStringLiteral("X"));
        parser.addOption(numberOptions.back());
    }
    const QCommandLineOption reportOption(QStringLiteral("report"),
                                          QStringLiteral("Write the report of the sized case to this file."),
                                          QStringLiteral("file"));
    const QCommandLineOption templateOption(
        QStringLiteral("template"),
        QStringLiteral("Report template (default: reporttemplate.htm beside this program)."),
        QStringLiteral("file"));
    parser.addOption(reportOption);
    parser.addOption(templateOption);
    std::vector<QCommandLineOption> companyOptions;
    for (const TextOption& option : kCompanyOptions) {
        companyOptions.emplace_back(QString::fromLatin1(option.name), QString::fromUtf8(option.help),
                                    QStringLiteral("text"));
        parser.addOption(companyOptions.back());
    }

    const QCommandLineOption scheduleOption(
        QStringLiteral("schedule"),
        QStringLiteral(
            "Size every valve of a CSV schedule (a header row; columns tag, units and the option names\n"
            "above, e.g. cold-pressure; a missing column or empty cell takes the default) and write one\n"
            "result row per valve. Exit code 0 when every row sized, 1 when a row failed, 2 when the\n"
            "file cannot be read."),
        QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("With --schedule: write the results to this file."),
                                          QStringLiteral("file"));
    const QCommandLineOption reportDirOption(
        QStringLiteral("report-dir"),
        QStringLiteral(
            "With --schedule: write one report per recommended valve into this folder (<tag>.htm)."),
        QStringLiteral("folder"));
    parser.addOption(scheduleOption);
    parser.addOption(outputOption);
    parser.addOption(reportDirOption);

    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(false, "tervex-size: " + parser.errorText().toStdString() + " (see --help)", kExitUsage);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const bool json = parser.isSet(jsonOption);
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(json,
                    "tervex-size: unexpected argument \"" +
                        parser.positionalArguments().first().toStdString() + "\" (see --help)",
                    kExitUsage);
    }

    const std::string unitsName = parser.value(unitsOption).toStdString();
    const unitscheme* scheme = ResolveScheme(unitsName);
    if (scheme == nullptr) {
        return Fail(json, "--units: " + UnknownSchemeMessage(unitsName), kExitUsage);
    }

    if (parser.isSet(scheduleOption)) {
        for (std::size_t i = 0; i < numberOptions.size(); ++i) {
            if (parser.isSet(numberOptions[i])) {
                return Fail(json,
                            std::string("--") + kEntryOptions[i].name +
                                " cannot be combined with --schedule: give it as a column of the schedule",
                            kExitUsage);
            }
        }
        return RunScheduleCommand(parser, scheduleOption, outputOption, reportDirOption, templateOption,
                                  companyOptions, *scheme, json);
    }

    DesignCase designCase(*scheme);
    for (std::size_t i = 0; i < numberOptions.size(); ++i) {
        if (!parser.isSet(numberOptions[i]))
            continue;
        const EntryOption& option = kEntryOptions[i];
        const std::string text = parser.value(numberOptions[i]).toStdString();
        const DesignCase::EntryResult result = designCase.SetText(option.fieldKey, text);
        if (result == DesignCase::EntryResult::NotANumber || result == DesignCase::EntryResult::OutOfRange) {
            return Fail(json,
                        std::string("--") + option.name + ": " +
                            EntryErrorMessage(result, text, designCase.RangeText(option.fieldKey)),
                        kExitUsage);
        }
    }

    if (const auto message = CheckEntries(designCase))
        return Fail(json, *message, kExitFailed);
    const SizingInputs inputs = ReadEntries(designCase);

    std::vector<std::string> listing;
    std::unique_ptr<SizingRun> run;
    try {
        run = SizeValve(inputs, listing);
    } catch (const ArithmeticFault& fault) {
        return Fail(json, fault.what(), kExitFailed);
    }

    if (parser.isSet(reportOption)) {
        if (run->recommended == nullptr)
            return Fail(json, std::string(kNoSuitableValve) + ": no report written", kExitFailed);
        const ReportData data = CaseReportData(*run, *scheme, CompanyTexts(parser, companyOptions));
        try {
            GenerateReport(TemplatePath(parser, templateOption), AbsolutePath(parser.value(reportOption)),
                           data);
        } catch (const ReportError& error) {
            return Fail(json, error.what(), kExitFailed);
        }
    }

    SizeOutput output{*run, *scheme, listing, parser.isSet(listingOption)};
    PrintLine(stdout, json ? FormatJson(output) : FormatText(output));
    return 0;
}
