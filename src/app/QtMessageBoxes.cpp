#include "QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void Show(QMessageBox::Icon icon, const QString& text) {
    // Parented to the window when there is one, so the box stays on top of it;
    // a start-up message comes before any window is shown.
    QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

void QtMessageBoxes::ShowMessage(const QString& text) {
    Show(QMessageBox::NoIcon, text);
}

void QtMessageBoxes::ShowError(const QString& text) {
    Show(QMessageBox::Critical, text);
}
