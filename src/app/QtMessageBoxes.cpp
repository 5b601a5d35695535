#include "QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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

SaveChoice QtMessageBoxes::AskToSave(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

ChangedFileChoice QtMessageBoxes::AskChangedFile(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* reload = box.addButton(QObject::tr("Reload"), QMessageBox::DestructiveRole);
    QPushButton* overwrite = box.addButton(QObject::tr("Overwrite"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == reload)
        return ChangedFileChoice::Reload;
    if (box.clickedButton() == overwrite)
        return ChangedFileChoice::Overwrite;
    return ChangedFileChoice::Cancel;
}

bool QtMessageBoxes::AskText(const QString& prompt, QString& text) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromUtf8(kApplicationTitle), prompt,
                              QLineEdit::Normal, text, &accepted);
    if (accepted)
        text = answer;
    return accepted;
}
