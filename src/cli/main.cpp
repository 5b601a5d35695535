// tervex-size: sizes one design case or a whole valve schedule from the
// command line, exactly as the window's "Update Results" does.
#include "NumberText.h"
#include "SizeCommand.h"
#include "SizeOptions.h"
#include "Version.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervex-size"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tervex::kVersion));
    numbertext::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    auto parsed = ParseSizeOptions(QCoreApplication::arguments());
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return Fail(usage->json, usage->message, kExitUsage);
    return RunSizeCommand(std::get<SizeOptions>(parsed));
}
