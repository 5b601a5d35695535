#include "StartupEnvironment.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// The system's folder for temporary files, or /tmp where TMPDIR names none
// that can be written.
QByteArray SystemTempFolder() {
    const QString folder = QDir::tempPath();
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable() ? QFile::encodeName(folder)
                                                                  : QByteArrayLiteral("/tmp");
}

// A folder name relative to the working folder, made absolute; as it is
// where there is no working folder any more.
QByteArray AbsoluteFolder(const QByteArray& folder) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (folder.startsWith('/') || error)
        return folder;
    return QByteArray::fromStdString((here / folder.toStdString()).lexically_normal().string());
}

} // namespace

StartupEnvironment ReadStartupEnvironment() {
    StartupEnvironment environment;
    environment.programFolder = ProgramFolder();
    if (!qEnvironmentVariableIsSet("TEMP")) {
        environment.tempFolder = SystemTempFolder();
        environment.reportsEnabled = true;
    } else {
        const QByteArray temp = qgetenv("TEMP");
        environment.reportsEnabled = !temp.isEmpty();
        if (environment.reportsEnabled)
            environment.tempFolder = AbsoluteFolder(temp);
    }
    return environment;
}
