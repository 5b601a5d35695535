#pragma once

#include "MessageBoxes.h"

class QWidget;

class QtMessageBoxes : public MessageBoxes {
public:
    // The boxes stand over this window, centred on it, once it shows.
    void SetWindow(QWidget* window) { window_ = window; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    SaveChoice AskToSave(const QString& text) override;
    ChangedFileChoice AskChangedFile(const QString& text) override;
    bool AskText(const QString& prompt, QString& text) override;

private:
    QWidget* Parent() const;
    void Show(int icon, const QString& text) const;

    QWidget* window_ = nullptr;
};
