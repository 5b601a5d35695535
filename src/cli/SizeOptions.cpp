#include "SizeOptions.h"

#include "OptionTable.h"
#include "PrintableText.h"
#include "ReportTemplatePath.h"
#include "TodayShortDate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::variant<SizeOptions, UsageError, Information> ParseSizeOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(ToQString(kSizeDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionRow& item : SizeOptionTable()) {
        QCommandLineOption option(QString::fromStdString(item.name), QString::fromStdString(item.help));
        if (!item.valueName.empty()) {
            option.setValueName(QString::fromStdString(item.valueName));
            if (!item.defaultValue.empty())
                option.setDefaultValue(QString::fromStdString(item.defaultValue));
        }
        parser.addOption(option);
    }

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

    GivenOptions given;
    for (const OptionRow& item : SizeOptionTable()) {
        const QString name = QString::fromStdString(item.name);
        if (parser.isSet(name))
            given.values[item.name] = parser.value(name).toStdString();
    }
    for (const QString& argument : parser.positionalArguments())
        given.positional.push_back(argument.toStdString());
    const RequestSurroundings surroundings{
        [](const std::string& path) {
            return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
        },
        ReportTemplatePath().toStdString(), ReportPicturePath().toStdString(),
        TodayShortDate().toStdString()};
    auto checked = CheckSizeRequest(given, surroundings);
    if (auto* usage = std::get_if<UsageError>(&checked))
        return std::move(*usage);

    SizeOptions options;
    static_cast<SizeRequest&>(options) = std::move(std::get<SizeRequest>(checked));
    options.pageSize = DefaultSheetPageSize();
    if (parser.isSet(QStringLiteral("page-size"))) {
        const std::string name = parser.value(QStringLiteral("page-size")).toStdString();
        const std::optional<SheetPageSize> size = ParseSheetPageSize(name);
        if (!size)
            return UsageError{"--page-size: unknown page size \"" + PrintableText(name) + "\" (A4 or Letter)",
                              options.json};
        options.pageSize = *size;
    }
    return options;
}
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

bool WantsJson(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        if (argument == QStringLiteral("--json"))
            return true;
    }
    return false;
}
