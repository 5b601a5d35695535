#pragma once

#include "PdfModule.h"

#include <optional>
#include <string>

// Loads the PDF drawing module from this program's folder (kPdfModuleFile);
// null, with the reason in one line in `error`, when it cannot. The module
// stays loaded to the end.
const PdfModule* LoadPdfModule(std::string& error);
// The same for the module at `path`.
const PdfModule* LoadPdfModule(const std::string& path, std::string& error);

// Why a module's table cannot be used by this program (built for another
// table, or an entry missing); nothing when it can.
std::optional<std::string> PdfModuleMismatch(const PdfModule& module);
