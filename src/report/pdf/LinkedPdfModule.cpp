#include "PdfModule.h"

#include "DataSheetPdf.h"

#include <QGuiApplication>

namespace {

QCoreApplication* NewApplication(int& argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string DataSheet(const ReportModel& model, SheetPageSize size) {
    return Bytes(DataSheetPdf(model, size));
}

std::string ScheduleDocumentBytes(const ScheduleSheets& document, SheetPageSize size) {
    return Bytes(ScheduleDocumentPdf(document, size));
}

} // namespace

const PdfModule& LinkedPdfModule() {
    static const PdfModule module{kPdfModuleAbiVersion, sizeof(PdfModule), NewApplication, DataSheet,
                                  ScheduleDocumentBytes};
    return module;
}
