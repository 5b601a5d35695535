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
inline constexpr int kPdfModuleAbiVersion = 4;

// Where a document too long to hold in memory goes as it is drawn: `write`
// takes the next bytes, false when they could not be written.
struct PdfSink {
    void* context;
    bool (*write)(void* context, const char* data, std::size_t size);
};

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
    // The bytes of a data sheet; throws ReportError when it cannot be drawn.
    std::string (*dataSheet)(const ReportModel& model, SheetPageSize size);
    // A schedule's document, page by page into `sink`, so that its size never
    // stands in memory whole; throws ReportError when it cannot be drawn or
    // the sink refuses its bytes.
    void (*scheduleDocument)(const ScheduleSheets& document, SheetPageSize size, const PdfSink& sink);
};

// The entry points of the drawing linked into this program.
const PdfModule& LinkedPdfModule();

// What the module exports under kPdfModuleEntry, and where it is found.
using PdfModuleEntry = const PdfModule* (*)();
inline constexpr const char* kPdfModuleEntry = "tervex_pdf_module";
// In a folder of its own below the program's: a library straight in a
// package's library folder would have the package run ldconfig for nothing.
inline constexpr const char* kPdfModuleFile = "plugins/tervex-pdf.so";
