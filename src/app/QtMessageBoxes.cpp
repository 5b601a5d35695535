/*
 * Shows the program's messages and questions as the toolkit's modal boxes, each titled with the
 * application's name and placed over the window that Parent picks. Each method maps the button
 * pressed onto the choice enums of MessageBoxes. Until SetWindow names a window that is visible,
 * boxes go over whichever window is active.
 */
#include "QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

QWidget* QtMessageBoxes::Parent() const {
    // The window once it shows, so that a box stands over it, centred on it;
    // a start-up message comes before any window is shown.
    if (window_ != nullptr && window_->isVisible())
        return window_;
    // With no active window this is null, and the box then stands on its own.
    return QApplication::activeWindow();
}

void QtMessageBoxes::Show(int icon, const QString& text) const {
    // The icon arrives as an int and is cast back to the toolkit's enum.
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Ok, Parent());
    box.exec();
}

void QtMessageBoxes::ShowMessage(const QString& text) {
    Show(QMessageBox::NoIcon, text);
}

void QtMessageBoxes::ShowError(const QString& text) {
    Show(QMessageBox::Critical, text);
}

SaveChoice QtMessageBoxes::AskToSave(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent());
    box.setDefaultButton(QMessageBox::Save);
    // Escape or closing the box returns neither Save nor Discard, so it counts as Cancel.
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
                    Parent());
    // The two buttons added here are told apart by pointer, because exec's return value does not
    // name them. Anything else, including Cancel or closing the box, means Cancel.
    QPushButton* reload = box.addButton(QObject::tr("Reload"), QMessageBox::DestructiveRole);
    QPushButton* overwrite = box.addButton(QObject::tr("Overwrite"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Cancel is the default, so that Enter alone neither reloads nor overwrites.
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
    const QString answer = QInputDialog::getText(Parent(), QString::fromUtf8(kApplicationTitle), prompt,
                                                 QLineEdit::Normal, text, &accepted);
    // On cancel the caller's text is left as it was offered.
    if (accepted)
        text = answer;
    return accepted;
}
