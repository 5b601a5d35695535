/*
 * Writes a finished PDF either from bytes in a single call or from a drawing callback that streams
 * into a file writer, and turns each failure into a ReportError that names the path.
 */
#include "WritePdfFile.h"

#include "PrintableText.h"
#include "ReplaceFile.h"
#include "ReportGenerator.h"
#include "SafeFileWriter.h"

void WritePdfFile(const std::string& path, std::string_view bytes) {
    std::string why;
    if (!ReplaceFile(path, bytes, why))
        throw ReportError("Cannot create file " + PrintablePath(path) + ": " + why);
}

void WritePdfFile(const std::string& path, const std::function<void(const PdfSink& sink)>& draw) {
    SafeFileWriter file(path);
    const auto failed = [&path, &file] {
        return ReportError("Cannot create file " + PrintablePath(path) + ": " + file.Error());
    };
    if (!file.IsOpen())
        throw failed();
    // The sink passes the writer through its context pointer, and each chunk is written as soon as
    // it is drawn.
    const PdfSink sink{&file, [](void* context, const char* data, std::size_t size) {
                           return static_cast<SafeFileWriter*>(context)->Write(std::string_view(data, size));
                       }};
    try {
        draw(sink);
    } catch (const ReportError&) {
        // A write that failed says why; a drawing that failed, itself.
        if (!file.Error().empty())
            throw failed();
        throw;
    }
    if (!file.Commit())
        throw failed();
}
