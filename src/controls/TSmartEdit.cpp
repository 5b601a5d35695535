#include "TSmartEdit.h"

#include "EUnit.h"
#include "NumberText.h"

#include <QLabel>

TSmartEdit::TSmartEdit(QWidget* parent) : QLineEdit(parent) {}

void TSmartEdit::SetValueType(const EDimensions& dimension) {
    value_.SetValueType(dimension);
}

void TSmartEdit::SetMinVal(double displayValue) {
    value_.SetMinVal(displayValue);
}

void TSmartEdit::SetMaxVal(double displayValue) {
    value_.SetMaxVal(displayValue);
}

void TSmartEdit::ShowValueRange() {
    showRange_ = true;
    UpdateLabel();
    UpdateText();
}

void TSmartEdit::SetVal(const QString& text) {
    CommitText(value_, text.toStdString());
    UpdateText();
}

double TSmartEdit::GetRawVal() {
    SetVal(text());
    return value_.GetRawVal();
}

void TSmartEdit::SetRawVal(double baseValue) {
    value_.SetRawVal(baseValue);
    UpdateText();
}

void TSmartEdit::ShowRawVal(double baseValue) {
    // The range is kept in base units; lift it for the one store and put it
    // back exactly, with the display unit out of the way so nothing is
    // converted twice.
    const double min = value_.GetRawMin();
    const double max = value_.GetRawMax();
    const EUnit* unit = value_.Unit();
    value_.SetUnit(nullptr);
    value_.SetMinVal(-EValue::kUnlimited);
    value_.SetMaxVal(EValue::kUnlimited);
    value_.SetRawVal(baseValue);
    value_.SetMinVal(min);
    value_.SetMaxVal(max);
    value_.SetUnit(unit);
    UpdateText();
}

QString TSmartEdit::GetValUnits() const {
    return QString::fromStdString(value_.GetValUnits());
}

void TSmartEdit::SetUnitScheme(std::string_view schemeName) {
    SetVal(text());
    value_.SetUnitScheme(schemeName);
    UpdateText();
}

void TSmartEdit::SetUnitScheme(const unitscheme& scheme) {
    value_.SetUnitScheme(scheme);
}

void TSmartEdit::UpdateText() {
    setText(QString::fromStdString(value_.GetValText()));
    UpdateLabel();
}

void TSmartEdit::UpdateLabel() {
    UpdateDescription();
    if (label_ == nullptr || value_.Unit() == nullptr)
        return;
    label_->setText(QString::fromStdString(FormatUnitLabel(value_, showRange_)));
    // Like an auto-sized static text: the white background ends with the text.
    label_->adjustSize();
}

void TSmartEdit::UpdateDescription() {
    if (value_.Unit() == nullptr)
        return;
    QString text = QString::fromStdString(value_.Unit()->name);
    if (showRange_) {
        text = tr("%1, %2 to %3")
                   .arg(text, QString::fromStdString(numbertext::Format(value_.GetMinVal(), 0)),
                        QString::fromStdString(numbertext::Format(value_.GetMaxVal(), 0)));
    }
    // Every change is an event on the accessibility bus.
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}
