#pragma once

#include "MessageBoxes.h"

#include <QStringList>

// Keeps every message and question instead of showing it, so tests can read
// them, and answers each question as told.
class RecordingMessages : public MessageBoxes {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    void ShowError(const QString& text) override { errors.append(text); }
    SaveChoice AskToSave(const QString& text) override {
        questions.append(text);
        return saveChoice;
    }
    ChangedFileChoice AskChangedFile(const QString& text) override {
        questions.append(text);
        return changedFileChoice;
    }
    bool AskText(const QString& prompt, QString& text) override {
        questions.append(prompt);
        if (!textAnswer.isNull())
            text = textAnswer;
        return acceptText;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    SaveChoice saveChoice = SaveChoice::Cancel;
    ChangedFileChoice changedFileChoice = ChangedFileChoice::Cancel;
    QString textAnswer; // null: take what is offered
    bool acceptText = true;
};
