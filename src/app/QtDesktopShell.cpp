#include "QtDesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void QtDesktopShell::setFolders(const QString& programFolder, const QString& reportFolder) {
    programFolder_ = programFolder;
    reportFolder_ = reportFolder;
}

void QtDesktopShell::openDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktopShell::openAddress(const QString& address) {
    // A bare host name is a web address, not a file in the working folder.
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void QtDesktopShell::runScript(const QString& baseName) {
#ifdef Q_OS_WIN
    const QString script = programFolder_ + baseName + QStringLiteral(".bat");
    const QString program = QStringLiteral("cmd");
    const QStringList arguments{QStringLiteral("/c"), script};
#else
    const QString script = programFolder_ + baseName + QStringLiteral(".sh");
    const QString program = QStringLiteral("/bin/sh");
    const QStringList arguments{script};
#endif
    // A missing script is no error; not starting the shell keeps its complaint
    // off the terminal.
    if (!QFileInfo::exists(script))
        return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(programFolder_);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), reportFolder_);
    process.setProcessEnvironment(environment);
    process.startDetached();
}
