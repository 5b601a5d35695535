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
};
