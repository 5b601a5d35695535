/*
 * Keeps every EValue in a process-wide doubly linked list. Each constructor links the new value at
 * the head, and the destructor unlinks it. Numbers stay in base units, and the display getters and
 * setters convert through the unit's functions.
 */
#include "EValue.h"

#include "EUnit.h"
#include "NumberText.h"
#include "UnitScheme.h"

#include <cmath>

EValue* EValue::liveHead_ = nullptr;

EValue::EValue() {
    Register();
}

EValue::EValue(double baseValue) : value_(baseValue) {
    Register();
}

// Copies neither the range nor the list links. The copy registers as a node of its own.
EValue::EValue(const EValue& other)
    : value_(other.value_), dimensions_(other.dimensions_), unit_(other.unit_) {
    Register();
}

// Leaves the range, unit, dimensions and list links as they are. With different dimensions,
// nothing changes.
EValue& EValue::operator=(const EValue& other) {
    if (dimensions_ == other.dimensions_)
        value_ = other.value_;
    return *this;
}

EValue::~EValue() {
    // A null prevLive_ marks the head, so the head moves on to the next node.
    if (prevLive_ != nullptr)
        prevLive_->nextLive_ = nextLive_;
    else
        liveHead_ = nextLive_;
    if (nextLive_ != nullptr)
        nextLive_->prevLive_ = prevLive_;
}

void EValue::Register() {
    nextLive_ = liveHead_;
    if (liveHead_ != nullptr)
        liveHead_->prevLive_ = this;
    liveHead_ = this;
}

std::size_t EValue::LiveCount() {
    std::size_t count = 0;
    ForEachLive([&count](const EValue&) { ++count; });
    return count;
}

bool EValue::SetRawVal(double baseValue) {
    // The NaN test is explicit because NaN fails every comparison and would otherwise pass the
    // range check.
    if (std::isnan(baseValue) || baseValue < min_ || baseValue > max_)
        return true;
    value_ = baseValue;
    return false;
}

double EValue::ToDisplay(double base) const {
    return unit_ != nullptr ? unit_->toDisplay(base) : base;
}
double EValue::FromDisplay(double display) const {
    return unit_ != nullptr ? unit_->fromDisplay(display) : display;
}

double EValue::GetVal() const {
    return ToDisplay(value_);
}
bool EValue::SetVal(double displayValue) {
    return SetRawVal(FromDisplay(displayValue));
}

double EValue::GetMinVal() const {
    return ToDisplay(min_);
}
double EValue::GetMaxVal() const {
    return ToDisplay(max_);
}

void EValue::SetMinVal(double displayValue) {
    min_ = FromDisplay(displayValue);
    // The negated test also catches NaN. For example, with max_ at 20, SetMinVal(50) makes both
    // bounds 50.
    if (!(max_ >= min_))
        max_ = min_;
}

void EValue::SetMaxVal(double displayValue) {
    max_ = FromDisplay(displayValue);
    if (!(max_ >= min_))
        min_ = max_;
}

void EValue::SetUnitScheme(const unitscheme& scheme) {
    // If the scheme has no unit for this dimension, the current unit is kept.
    if (const EUnit* unit = scheme.Find(dimensions_))
        unit_ = unit;
}

void EValue::SetUnitScheme(std::string_view schemeName) {
    if (const unitscheme* scheme = LookupUnitScheme(schemeName))
        SetUnitScheme(*scheme);
}

std::string EValue::GetValText() const {
    return numbertext::Format(GetVal(), 2);
}

std::string EValue::GetValUnits() const {
    std::string text = GetValText();
    if (unit_ != nullptr) {
        text += ' ';
        text += unit_->name;
    }
    return text;
}

EValue operator+(const EValue& a, const EValue& b) {
    // The result comes from the double constructor, so it is dimensionless with no unit and the
    // unlimited range.
    return EValue(a.GetRawVal() + b.GetRawVal());
}

bool CommitText(EValue& value, std::string_view text) {
    const auto number = numbertext::Parse(text);
    // Text that fails to parse leaves the value unchanged. A parsed number that the range rejects
    // still returns true.
    if (number)
        value.SetVal(*number);
    return number.has_value();
}

EValue ValueInScheme(double base, const EDimensions& dimension, const unitscheme& scheme) {
    EValue value(base);
    value.SetValueType(dimension);
    value.SetUnitScheme(scheme);
    return value;
}

std::string FigureText(double base, const EDimensions& dimension, const unitscheme& scheme) {
    return ValueInScheme(base, dimension, scheme).GetValUnits();
}

std::string FormatUnitLabel(const EValue& value, bool showRange) {
    if (value.Unit() == nullptr)
        return {};
    std::string text;
    if (showRange) {
        text.append("[").append(numbertext::Format(value.GetMinVal(), 0));
        text.append(" ... ").append(numbertext::Format(value.GetMaxVal(), 0)).append("] ");
    }
    text.append(value.Unit()->name);
    return text;
}
