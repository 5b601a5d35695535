#pragma once

#include "FileDialogs.h"

#include <QStringList>

// Answers the file dialogs with prepared paths and keeps every path the save
// dialog was offered.
class AnsweringDialogs : public FileDialogs {
public:
    QString SaveFileName(QWidget*, const QString&, const QString& proposed, const QString&,
                         const QString&) override {
        proposals.append(proposed);
        return saveAnswer;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return openAnswer;
    }
    QString ExistingFolder(QWidget*, const QString&, const QString&) override { return folderAnswer; }

    QString saveAnswer;
    QString openAnswer;
    QString folderAnswer;
    QStringList proposals;
};
