#pragma once

#include "ReportModel.h"
#include "ScheduleSheets.h"
#include "SheetPage.h"

#include <string>

class QCoreApplication;

// The PDF drawing as a table of entry points. tervex-size loads it from a
// module beside the program only when a PDF is asked for, so plain sizing
// never loads Qt GUI, its fonts or a platform plugin.
struct PdfModule {
    // A GUI application, which drawing text needs; offscreen unless a platform is named.
    QCoreApplication* (*newApplication)(int& argc, char** argv);
    void (*writeDataSheet)(const std::string& path, const ReportModel& model, SheetPageSize size);
    void (*writeScheduleDocument)(const std::string& path, const ScheduleSheets& document,
                                  SheetPageSize size);
};

// The entry points of the drawing linked into this program.
const PdfModule& LinkedPdfModule();

// What the module exports under kPdfModuleEntry, and where it is found.
using PdfModuleEntry = const PdfModule* (*)();
inline constexpr const char* kPdfModuleEntry = "tervex_pdf_module";
// In a folder of its own below the program's: a library straight in a
// package's library folder would have the package run ldconfig for nothing.
inline constexpr const char* kPdfModuleFile = "plugins/tervex-pdf.so";
