#include "QtFileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                    const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
