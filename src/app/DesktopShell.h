#pragma once

#include <QString>

// What the window hands to the desktop: documents, web addresses and the
// installation's scripts. Nothing is awaited and no outcome is reported back.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Scripts live in, and run in, the program folder; they find the report
    // folder in TEMP.
    virtual void setFolders(const QString& programFolder, const QString& reportFolder) = 0;
    virtual void openDocument(const QString& path) = 0;
    virtual void openAddress(const QString& address) = 0;
    // baseName without extension: "delimages" runs delimages.sh (delimages.bat on Windows).
    virtual void runScript(const QString& baseName) = 0;
};
