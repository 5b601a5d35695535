#include "PdfLoader.h"

#include <QLibrary>
#include <QString>

#include <filesystem>
#include <system_error>

std::optional<std::string> PdfModuleMismatch(const PdfModule& module) {
    // The version first: in a table of another layout nothing after it can be trusted.
    if (module.abiVersion != kPdfModuleAbiVersion || module.tableSize != sizeof(PdfModule)) {
        return "built for another version of the program (interface " + std::to_string(module.abiVersion) +
               ", this one needs " + std::to_string(kPdfModuleAbiVersion) + ")";
    }
    if (module.newApplication == nullptr || module.dataSheet == nullptr || module.scheduleDocument == nullptr)
        return std::string("an entry point is missing");
    return std::nullopt;
}

const PdfModule* LoadPdfModule(const std::string& path, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::exists(path, failed)) {
        error = "no module at " + path;
        return nullptr;
    }
    // Kept loaded for the rest of the process: the drawing runs until main
    // returns. (A QLibrary going out of scope does not unload its library.)
    QLibrary library(QString::fromStdString(path));
    if (!library.load()) {
        error = library.errorString().toStdString();
        return nullptr;
    }
    const auto entry = reinterpret_cast<PdfModuleEntry>(library.resolve(kPdfModuleEntry));
    if (entry == nullptr) {
        error = path + ": not a PDF module of this program (no " + kPdfModuleEntry + ")";
        return nullptr;
    }
    const PdfModule* module = entry();
    if (module == nullptr) {
        error = path + ": an entry point is missing";
        return nullptr;
    }
    if (const auto mismatch = PdfModuleMismatch(*module)) {
        error = path + ": " + *mismatch;
        return nullptr;
    }
    return module;
}

const PdfModule* LoadPdfModule(std::string& error) {
    // Before any application object exists: the folder comes from the kernel,
    // which also resolves the link a packaged program is started through.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        error = "cannot find the program's folder: " + failed.message();
        return nullptr;
    }
    return LoadPdfModule((program.parent_path() / kPdfModuleFile).string(), error);
}
