#include "QtDesktopShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void QtDesktopShell::SetFolders(const QString& programFolder, const QByteArray& reportFolder) {
    programFolder_ = programFolder;
    // What is started inherits it from here: a process environment made in
    // the toolkit holds text, which would change a name that is not UTF-8.
    qputenv("TEMP", reportFolder);
}

bool QtDesktopShell::OpenDocument(const QString& path) {
    return Open(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::OpenAddress(const QString& address) {
    // A bare host name is a web address, not a file in the working folder.
    return Open(QUrl::fromUserInput(address));
}

void QtDesktopShell::RunScript(const QString& baseName) {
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
    Start(program, arguments);
}

bool QtDesktopShell::Open(const QUrl& target) const {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener is started here rather than through
    // QDesktopServices, which would leave it in the folder the program was
    // started from.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return Start(opener, {target.isLocalFile() ? target.toLocalFile() : target.toString()});
#else
    // The platform's opener inherits the working folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(programFolder_);
    const bool started = QDesktopServices::openUrl(target);
    QDir::setCurrent(previous);
    return started;
#endif
}

bool QtDesktopShell::Start(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(programFolder_);
    return process.startDetached();
}
