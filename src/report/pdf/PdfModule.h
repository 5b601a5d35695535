#pragma once

#include "ReportModel.h"
#include "ScheduleSheets.h"
#include "SheetPage.h"

#include <cstddef>
#include <string>

class QCoreApplication;

// What the table below and everything its entries take or give look like:
// raised whenever any of them changes (this table, ReportModel,
// ScheduleSheets, SheetPageSize), so that a module left from another build
// is refused instead of being called with data it would read differently.
inline constexpr int kPdfModuleAbiVersion = 2;

// The PDF drawing as a table of entry points. tervex-size loads it from a
// module beside the program only when a PDF is asked for, so plain sizing
// never loads Qt GUI, its fonts or a platform plugin. The drawing returns the
// document; the caller writes it, as it writes every other file.
struct PdfModule {
    // First, and where every build puts them: the loader reads these before
    // trusting anything else in the table.
    int abiVersion;        // kPdfModuleAbiVersion of the module's build
    std::size_t tableSize; // sizeof(PdfModule) of the module's build
    // A GUI application, which drawing text needs; offscreen unless a platform is named.
    QCoreApplication* (*newApplication)(int& argc, char** argv);
    // The bytes of the documents; throw ReportError when they cannot be drawn.
    std::string (*dataSheet)(const ReportModel& model, SheetPageSize size);
    std::string (*scheduleDocument)(const ScheduleSheets& document, SheetPageSize size);
};

// The entry points of the drawing linked into this program.
const PdfModule& LinkedPdfModule();

// What the module exports under kPdfModuleEntry, and where it is found.
using PdfModuleEntry = const PdfModule* (*)();
inline constexpr const char* kPdfModuleEntry = "tervex_pdf_module";
// In a folder of its own below the program's: a library straight in a
// package's library folder would have the package run ldconfig for nothing.
inline constexpr const char* kPdfModuleFile = "plugins/tervex-pdf.so";
