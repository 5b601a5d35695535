// The one symbol the loadable PDF module exports.
#include "PdfModule.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const PdfModule* tervex_pdf_module() {
    return &LinkedPdfModule();
}
