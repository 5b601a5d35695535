/*
 * Declares FileDialogs on the toolkit's own dialogs: a file name to save or to open, or an
 * existing folder, each asked for over a parent widget with a caption.
 */
#pragma once

#include "FileDialogs.h"

class QtFileDialogs : public FileDialogs {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter, const QString& suffix) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
};
