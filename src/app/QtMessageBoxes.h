#pragma once

#include "MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
};
