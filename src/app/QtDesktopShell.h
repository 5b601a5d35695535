/*
 * Declares the toolkit's desktop shell. It opens documents and addresses with the platform's
 * opener and runs scripts, through the private Open and Start, from the program folder that
 * SetFolders stores and that scripts' names are appended to.
 */
#pragma once

#include "DesktopShell.h"

#include <QStringList>

class QUrl;

class QtDesktopShell : public DesktopShell {
public:
    void SetFolders(const QString& programFolder, const QByteArray& reportFolder) override;
    bool OpenDocument(const QString& path) override;
    bool OpenAddress(const QString& address) override;
    void RunScript(const QString& baseName) override;

private:
    bool Open(const QUrl& target) const;
    bool Start(const QString& program, const QStringList& arguments) const;

    QString programFolder_;
};
