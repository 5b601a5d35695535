#include "PdfModule.h"

#include "DataSheetPdf.h"

#include <QGuiApplication>

namespace {

QCoreApplication* NewApplication(int& argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

} // namespace

const PdfModule& LinkedPdfModule() {
    static const PdfModule module{NewApplication, WriteDataSheet, WriteScheduleDocument};
    return module;
}
