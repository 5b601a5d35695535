#pragma once

#include "EValue.h"

#include <QLineEdit>

#include <string_view>

class QLabel;
class unitscheme;

// A single-line box that holds one quantity in base units and shows it in the
// unit of the current scheme. Typed text is not checked while typing: it
// becomes the value only when the field is read or committed, and text that is
// not an acceptable number is dropped without a word, the stored value
// reappearing at the next refresh.
class TSmartEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TSmartEdit(QWidget* parent = nullptr);

    // The unit label is the owner's widget; the field only rewrites its text.
    void SetLabel(QLabel* label) { label_ = label; }
    QLabel* Label() const { return label_; }
    const EValue& Value() const { return value_; }

    void SetValueType(const EDimensions& dimension);
    // In the current display unit; neither changes text or label.
    void SetMinVal(double displayValue);
    void SetMaxVal(double displayValue);
    void ShowValueRange();
    bool ShowsRange() const { return showRange_; }

    void SetVal(const QString& text);
    double GetRawVal();
    void SetRawVal(double baseValue);
    // A computed result: shown even beyond the field's nominal range, since a
    // stale figure beside a new recommendation would be a wrong answer.
    void ShowRawVal(double baseValue);
    QString GetValUnits() const;

    // Commits the text, then takes the scheme's unit.
    void SetUnitScheme(std::string_view schemeName);
    // Takes the scheme's unit and nothing else: the caller refreshes.
    void SetUnitScheme(const unitscheme& scheme);

    void UpdateText();
    // Rewrites the unit label, and the description a screen reader gives
    // after the field's name: the unit, and the range where it is shown.
    void UpdateLabel();

private:
    void UpdateDescription();

    EValue value_;
    QLabel* label_ = nullptr;
    bool showRange_ = false;
};
