/*
 * Asks the user for a file to save, a file to open or a folder, through the toolkit's file
 * dialogs; each function returns an empty string when the user cancels.
 */
#include "QtFileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                    const QString& filter, const QString& suffix) {
    // A dialog object is used here instead of the static helper so that a default suffix can be
    // set: a name typed without one gets the suffix passed in.
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // Fills in the proposed name, so that accepting at once saves under it.
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtFileDialogs::ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}
