#pragma once

#include "MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    SaveChoice AskToSave(const QString& text) override;
    ChangedFileChoice AskChangedFile(const QString& text) override;
    bool AskText(const QString& prompt, QString& text) override;
};
