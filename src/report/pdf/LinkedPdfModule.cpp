/*
 * Offers the PDF drawing linked into this program through the same PdfModule table that a loaded
 * module provides.
 */
#include "PdfModule.h"

#include "DataSheetPdf.h"

#include <QGuiApplication>

namespace {

QCoreApplication* NewApplication(int& argc, char** argv) {
    // The offscreen platform is used unless the environment already names one, so drawing text
    // needs no display.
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

void ScheduleDocument(const ScheduleSheets& document, SheetPageSize size, const PdfSink& sink) {
    ScheduleDocumentPdf(document, size, sink);
}

} // namespace

const PdfModule& LinkedPdfModule() {
    // The table is built once, on the first call, with this build's ABI version and table size at
    // its head.
    static const PdfModule module{kPdfModuleAbiVersion, sizeof(PdfModule), NewApplication, DataSheet,
                                  ScheduleDocument};
    return module;
}
