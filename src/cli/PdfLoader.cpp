#include "PdfLoader.h"

#include <QLibrary>
#include <QString>

#include <filesystem>
#include <system_error>

const PdfModule* LoadPdfModule(std::string& error) {
    // Before any application object exists: the folder comes from the kernel,
    // which also resolves the link a packaged program is started through.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        error = "cannot find the program's folder: " + failed.message();
        return nullptr;
    }
    const std::string path = (program.parent_path() / kPdfModuleFile).string();
    // Loaded once and kept for the rest of the process: the drawing runs until main returns.
    static QLibrary library;
    library.setFileName(QString::fromStdString(path));
    const auto entry = reinterpret_cast<PdfModuleEntry>(library.resolve(kPdfModuleEntry));
    if (entry == nullptr) {
        error = library.errorString().toStdString();
        return nullptr;
    }
    return entry();
}
