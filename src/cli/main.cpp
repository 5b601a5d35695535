// tervex-size: sizes one design case or a whole valve schedule from the
// command line, exactly as the window's "Update Results" does.
#include "NumberText.h"
#include "PdfLoader.h"
#include "SizeCommand.h"
#include "SizeOptions.h"
#include "Version.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

QtMessageHandler defaultHandler = nullptr;

// Qt warns when a GUI application starts without a per-user runtime folder, as
// under a service account; the PDF needs none, and a script reading stderr
// should see only what went wrong.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    defaultHandler(type, context, message);
}

// Qt GUI loads fonts and a platform plugin: worth it only for a PDF.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[], const PdfModule*& pdf) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!WantsPdf(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    std::string error;
    pdf = LoadPdfModule(error);
    if (pdf == nullptr) {
        Fail(WantsJson(arguments), "cannot draw PDF files: " + error, kExitFailed);
        return nullptr;
    }
    defaultHandler = qInstallMessageHandler(QuietHandler);
    return std::unique_ptr<QCoreApplication>(pdf->newApplication(argc, argv));
}

} // namespace

int main(int argc, char* argv[]) {
    const PdfModule* pdf = nullptr;
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, pdf);
    if (app == nullptr)
        return kExitFailed;
    QCoreApplication::setApplicationName(QStringLiteral("tervex-size"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tervex::kVersion));
    numbertext::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    auto parsed = ParseSizeOptions(QCoreApplication::arguments());
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return Fail(usage->json, usage->message, kExitUsage);
    if (const auto* information = std::get_if<Information>(&parsed))
        return PrintOutput(false, information->text);
    return RunSizeCommand(std::get<SizeOptions>(parsed), pdf);
}
