#pragma once

#include "MessageBoxes.h"

#include <QStringList>

// Keeps every message instead of showing it, so tests can read them.
class RecordingMessages : public MessageBoxes {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    void ShowError(const QString& text) override { errors.append(text); }

    QStringList messages;
    QStringList errors;
};
