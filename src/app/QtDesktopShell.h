#pragma once

#include "DesktopShell.h"

class QtDesktopShell : public DesktopShell {
public:
    void setFolders(const QString& programFolder, const QString& reportFolder) override;
    void openDocument(const QString& path) override;
    void openAddress(const QString& address) override;
    void runScript(const QString& baseName) override;

private:
    QString programFolder_;
    QString reportFolder_;
};
