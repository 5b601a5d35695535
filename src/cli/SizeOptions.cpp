/*
 * Turns the size command's arguments into SizeOptions using Qt's QCommandLineParser. It returns a
 * UsageError instead when the arguments are wrong, or an Information text for --help and
 * --version. The entry options and company options are built from kEntries and kCompanyFields and
 * kept in vectors, so a value can be found again by its index. After parsing, it refuses empty
 * file names, unknown units, entry options given with --schedule, and options that would do
 * nothing. The paths of files the run reads or writes are made absolute. WantsPdf and WantsJson
 * scan the raw arguments without parsing, for use before or without a full parse.
 */
#include "SizeOptions.h"

#include "EUnit.h"
#include "NumberText.h"
#include "PrintableText.h"
#include "ReportTemplatePath.h"
#include "TodayShortDate.h"
#include "UnitScheme.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <vector>

namespace {

std::string AbsolutePath(const QString& path) {
    // Relative paths are resolved against the current folder at parse time.
    return QFileInfo(path).absoluteFilePath().toStdString();
}

// "Cold supply pressure at the valve. Default: 4 bar."
QString EntryHelp(const EntrySpec& spec) {
    // The default is always shown in metric units, whatever --units says. The spec's default text
    // is parsed with '.' as the separator and formatted again with Format15.
    EValue shown;
    shown.SetValueType(spec.dimension);
    shown.SetUnitScheme(MetricScheme());
    std::string help(spec.help);
    help.append(" Default: ").append(numbertext::Format15(*numbertext::Parse(spec.defaultText, "."), "."));
    help.append(" ").append(shown.Unit()->name).append(".");
    return QString::fromStdString(help);
}

} // namespace

std::variant<SizeOptions, UsageError, Information> ParseSizeOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sizes a three-port temperature control valve that mixes a hot and a cold supply and recommends "
        "the smallest suitable Tervex model. Numbers are in the display units of the chosen scheme "
        "(drops in %), written with the regional decimal separator; an option left out takes the "
        "window's default, given with each option in metric units.\n"
        "With --report, also writes the HTML report of the sized case, as the window's \"Generate Report\" "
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
    const QCommandLineOption compareOption(
        QStringLiteral("compare"),
        QStringLiteral("Also print every model against the case: the Kv each port needs and offers, the "
                       "margin and the actual flow (the JSON output always has them, as \"models\")."));
    parser.addOption(listingOption);
    parser.addOption(compareOption);
    // Kept in kEntries order so the loops below can find each entry's option by Index(spec.entry).
    std::vector<QCommandLineOption> entryOptions;
    for (const EntrySpec& spec : kEntries) {
        entryOptions.emplace_back(
            QString::fromLatin1(spec.option.data(), static_cast<qsizetype>(spec.option.size())),
            EntryHelp(spec), QStringLiteral("X"));
        parser.addOption(entryOptions.back());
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
    // Kept in kCompanyFields order, indexed by i up to kCompanyCount and by Company::Date below.
    std::vector<QCommandLineOption> companyOptions;
    for (const CompanySpec& spec : kCompanyFields) {
        companyOptions.emplace_back(
            QString::fromLatin1(spec.option.data(), static_cast<qsizetype>(spec.option.size())),
            QString::fromUtf8(spec.help.data(), static_cast<qsizetype>(spec.help.size())),
            QStringLiteral("text"));
        parser.addOption(companyOptions.back());
    }
    const QCommandLineOption scheduleOption(
        QStringLiteral("schedule"),
        QStringLiteral(
            "Size every valve of a CSV schedule (a header row; columns tag, units and the option names "
            "above, e.g. cold-pressure; a missing column or empty cell takes the default; numbers with a "
            "decimal point, or a decimal comma where ';' separates the fields; company columns such as "
            "engineer give the valve's own report texts; other columns are passed through after the "
            "units) and write one result row per valve. Exit code "
            "0 when every row sized, 1 when a row failed, 2 when the file cannot be read or the results "
            "cannot be written."),
        QStringLiteral("file"));
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral(
            "With --schedule: write the results to this file, which is replaced only once every row "
            "has been read."),
        QStringLiteral("file"));
    const QCommandLineOption reportDirOption(
        QStringLiteral("report-dir"),
        QStringLiteral(
            "With --schedule: write one report per recommended valve into this folder (<tag>.htm)."),
        QStringLiteral("folder"));
    parser.addOption(scheduleOption);
    parser.addOption(outputOption);
    parser.addOption(reportDirOption);
    const QCommandLineOption pdfOption(
        QStringLiteral("pdf"),
        QStringLiteral(
            "Write the data sheet of the sized case to this PDF file; it needs a recommended model. "
            "With --schedule: one document, a summary of every valve and then a page per "
            "recommended valve."),
        QStringLiteral("file"));
    const QCommandLineOption pdfDirOption(
        QStringLiteral("pdf-dir"),
        QStringLiteral(
            "With --schedule: write one data sheet per recommended valve into this folder (<tag>.pdf)."),
        QStringLiteral("folder"));
    const QCommandLineOption pageSizeOption(
        QStringLiteral("page-size"),
        QStringLiteral(
            "Paper of the PDF files: A4 or Letter (default: Letter where the regional settings use "
            "U.S. measures, else A4)."),
        QStringLiteral("name"));
    parser.addOption(pdfOption);
    parser.addOption(pdfDirOption);
    parser.addOption(pageSizeOption);

    if (!parser.parse(arguments)) {
        // The toolkit's message quotes what was typed; allow for its own words.
        return UsageError{PrintableText(parser.errorText().toStdString(), 2 * kShownCharacters) +
                              " (see --help)",
                          WantsJson(arguments)};
    }
    if (parser.isSet(QStringLiteral("help")))
        return Information{parser.helpText().chopped(1).toStdString()}; // the line feed is the printer's
    if (parser.isSet(QStringLiteral("version"))) {
        return Information{
            (QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion())
                .toStdString()};
    }

    SizeOptions options;
    options.json = parser.isSet(jsonOption);
    options.listing = parser.isSet(listingOption);
    options.compare = parser.isSet(compareOption);
    // Any positional argument is refused, and only the first one is quoted in the message.
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError{"unexpected argument \"" +
                              PrintableText(parser.positionalArguments().first().toStdString()) +
                              "\" (see --help)",
                          options.json};
    }
    // A named file or folder given with an empty value, such as --report=, is refused.
    const std::pair<const QCommandLineOption*, const char*> named[] = {
        {&reportOption, "file"},   {&templateOption, "file"}, {&scheduleOption, "file"},
        {&outputOption, "file"},   {&pdfOption, "file"},      {&reportDirOption, "folder"},
        {&pdfDirOption, "folder"},
    };
    for (const auto& [option, what] : named) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty()) {
            return UsageError{"--" + option->names().first().toStdString() + ": the " + what +
                                  " name is missing",
                              options.json};
        }
    }
    // Without --units the value is "metric", the option's default.
    const std::string unitsName = parser.value(unitsOption).toStdString();
    options.scheme = ResolveScheme(unitsName);
    if (options.scheme == nullptr)
        return UsageError{"--units: " + UnknownSchemeMessage(unitsName), options.json};

    // Entry values are kept as the typed text. Nothing here parses them.
    for (const EntrySpec& spec : kEntries) {
        const QCommandLineOption& option = entryOptions[Index(spec.entry)];
        if (parser.isSet(option))
            options.entries[Index(spec.entry)] = parser.value(option).toStdString();
    }
    if (parser.isSet(scheduleOption)) {
        options.schedulePath = parser.value(scheduleOption).toStdString();
        // With a schedule, every per-valve value comes from its columns. The first entry option
        // set, in kEntries order, is named in the error.
        for (const EntrySpec& spec : kEntries) {
            if (options.entries[Index(spec.entry)]) {
                return UsageError{
                    "--" + std::string(spec.option) +
                        " cannot be combined with --schedule: give it as a column of the schedule",
                    options.json};
            }
        }
    }

    if (parser.isSet(reportOption))
        options.reportPath = AbsolutePath(parser.value(reportOption));
    // The template path is always set, from --template or from ReportTemplatePath, even when no
    // report is asked for.
    options.templatePath =
        AbsolutePath(parser.isSet(templateOption) ? parser.value(templateOption) : ReportTemplatePath());
    options.picturePath = ReportPicturePath().toStdString();
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        options.company[i] = parser.value(companyOptions[i]).toStdString();
    // Today's date fills the date only when the option is absent. An explicitly empty --date stays
    // empty.
    if (!parser.isSet(companyOptions[static_cast<std::size_t>(Company::Date)])) {
        options.company[static_cast<std::size_t>(Company::Date)] = TodayShortDate().toStdString();
    }
    options.outputPath = parser.value(outputOption).toStdString();
    if (parser.isSet(reportDirOption))
        options.reportDir = AbsolutePath(parser.value(reportDirOption));
    // An option that would do nothing is refused, not silently dropped.
    if (!options.schedulePath) {
        if (parser.isSet(outputOption))
            return UsageError{"--output needs --schedule (one case is printed to standard output)",
                              options.json};
        // At this point options.reportDir is set only if --report-dir was given.
        if (options.reportDir)
            return UsageError{"--report-dir needs --schedule (for one case: --report FILE)", options.json};
    } else if (options.reportPath) {
        return UsageError{"--report cannot be combined with --schedule: use --report-dir FOLDER",
                          options.json};
    }

    if (parser.isSet(pdfOption))
        options.pdfPath = AbsolutePath(parser.value(pdfOption));
    if (parser.isSet(pdfDirOption)) {
        if (!options.schedulePath)
            return UsageError{"--pdf-dir needs --schedule (for one case: --pdf FILE)", options.json};
        options.pdfDir = AbsolutePath(parser.value(pdfDirOption));
    }
    // The page size starts from the regional default and is replaced only by a valid --page-size.
    options.pageSize = DefaultSheetPageSize();
    if (parser.isSet(pageSizeOption)) {
        const std::string name = parser.value(pageSizeOption).toStdString();
        const std::optional<SheetPageSize> size = ParseSheetPageSize(name);
        if (!size)
            return UsageError{"--page-size: unknown page size \"" + PrintableText(name) + "\" (A4 or Letter)",
                              options.json};
        options.pageSize = *size;
    }
    return options;
}

// Looks for --pdf or --pdf-dir in the raw arguments, either alone or with '=' and a value, and
// stops at "--". The module can then be loaded only when a PDF is asked for.
bool WantsPdf(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        for (const QString& option : {QStringLiteral("--pdf"), QStringLiteral("--pdf-dir")}) {
            if (argument == option || argument.startsWith(option + u'='))
                return true;
        }
    }
    return false;
}

// Only the exact word --json counts, and only before "--".
bool WantsJson(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        if (argument == QStringLiteral("--json"))
            return true;
    }
    return false;
}
