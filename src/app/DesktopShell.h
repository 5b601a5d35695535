#pragma once

#include <QByteArray>
#include <QString>

// What the window hands to the desktop: documents, web addresses and the
// installation's scripts. Whatever is started runs in the program folder and
// is never awaited.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Scripts find the report folder in TEMP, byte for byte as the file
    // system names it.
    virtual void SetFolders(const QString& programFolder, const QByteArray& reportFolder) = 0;
    // False when no program could be started to open it, so the user can be
    // told where it is; what the opener does after starting is not known.
    virtual bool OpenDocument(const QString& path) = 0;
    virtual bool OpenAddress(const QString& address) = 0;
    // baseName without extension: "delimages" runs delimages.sh (delimages.bat on Windows).
    virtual void RunScript(const QString& baseName) = 0;
};
