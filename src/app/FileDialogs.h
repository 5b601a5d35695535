#pragma once

#include <QString>

class QWidget;

// Where the window asks for a file name: the real dialog, or an answer given
// by a test.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or empty when the user cancels. `proposed` is the path
    // offered; `suffix` is added to a name typed without one.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QString& filter, const QString& suffix) = 0;
    // An existing file to open, or empty.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // An existing folder, or empty.
    virtual QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;
};
