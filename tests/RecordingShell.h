#pragma once

#include "DesktopShell.h"

#include <QStringList>

// Keeps every shell request in order ("document <path>", "address <address>",
// "script <name>") instead of carrying it out. With opens false it stands for
// a desktop that has no program to open documents or addresses.
class RecordingShell : public DesktopShell {
public:
    void SetFolders(const QString& programFolder, const QByteArray& reportFolder) override {
        this->programFolder = programFolder;
        this->reportFolder = reportFolder;
    }
    bool OpenDocument(const QString& path) override {
        requests.append(QStringLiteral("document ") + path);
        return opens;
    }
    bool OpenAddress(const QString& address) override {
        requests.append(QStringLiteral("address ") + address);
        return opens;
    }
    void RunScript(const QString& baseName) override {
        requests.append(QStringLiteral("script ") + baseName);
    }

    QString programFolder;
    QByteArray reportFolder;
    QStringList requests;
    bool opens = true;
};
