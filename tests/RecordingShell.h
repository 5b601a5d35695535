#pragma once

#include "DesktopShell.h"

#include <QStringList>

// Keeps every shell request in order ("document <path>", "address <address>",
// "script <name>") instead of carrying it out.
class RecordingShell : public DesktopShell {
public:
    void setFolders(const QString& programFolder, const QString& reportFolder) override {
        this->programFolder = programFolder;
        this->reportFolder = reportFolder;
    }
    void openDocument(const QString& path) override { requests.append(QStringLiteral("document ") + path); }
    void openAddress(const QString& address) override {
        requests.append(QStringLiteral("address ") + address);
    }
    void runScript(const QString& baseName) override {
        requests.append(QStringLiteral("script ") + baseName);
    }

    QString programFolder;
    QString reportFolder;
    QStringList requests;
};
