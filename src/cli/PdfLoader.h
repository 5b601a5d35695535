#pragma once

#include "PdfModule.h"

#include <string>

// Loads the PDF drawing module from this program's folder; null, with the
// reason in `error`, when it cannot. The module stays loaded to the end.
const PdfModule* LoadPdfModule(std::string& error);
