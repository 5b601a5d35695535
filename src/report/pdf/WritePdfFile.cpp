#include "WritePdfFile.h"

#include "PrintableText.h"
#include "ReplaceFile.h"
#include "ReportGenerator.h"

void WritePdfFile(const std::string& path, std::string_view bytes) {
    std::string why;
    if (!ReplaceFile(path, bytes, why))
        throw ReportError("Cannot create file " + PrintablePath(path) + ": " + why);
}
