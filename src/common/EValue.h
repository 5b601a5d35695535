#pragma once

#include "EDimensions.h"

#include <string>
#include <string_view>

struct EUnit;
class unitscheme;

// A quantity held in base units, with its dimension, an inclusive range and a
// display unit (none: display = base). Every live value is a member of a
// process-wide registry so that a change of unit scheme reaches all of them.
class EValue {
public:
    static constexpr double kUnlimited = 3.4028234663852886e38; // largest finite float

    EValue();
    explicit EValue(double baseValue);
    // Copies value, dimensions and unit; the copy gets the unlimited range.
    EValue(const EValue& other);
    // Copies the number only when both have equal dimensions.
    EValue& operator=(const EValue& other);
    ~EValue();

    void SetValueType(const EDimensions& dimensions) { dimensions_ = dimensions; }
    const EDimensions& Dimensions() const { return dimensions_; }

    double GetRawVal() const { return value_; }
    // Returns true when the number was rejected (outside the range, or NaN).
    bool SetRawVal(double baseValue);
    double GetVal() const;
    bool SetVal(double displayValue);

    double GetMinVal() const;
    double GetMaxVal() const;
    void SetMinVal(double displayValue);
    void SetMaxVal(double displayValue);
    double GetRawMin() const { return min_; }
    double GetRawMax() const { return max_; }
    // Both bounds in base units, taken as they are (a copy of a value does
    // not carry its range; this puts it back).
    void SetRawRange(double min, double max) {
        min_ = min;
        max_ = max;
    }

    const EUnit* Unit() const { return unit_; }
    void SetUnit(const EUnit* unit) { unit_ = unit; }
    void SetUnitScheme(const unitscheme& scheme);
    // An unknown scheme name changes nothing.
    void SetUnitScheme(std::string_view schemeName);

    std::string GetValText() const;
    std::string GetValUnits() const;

    // The registry of live values, in no particular order.
    template <typename Visit> static void ForEachLive(Visit&& visit) {
        for (EValue* v = liveHead_; v != nullptr; v = v->nextLive_)
            visit(*v);
    }
    static std::size_t LiveCount();

private:
    double ToDisplay(double base) const;
    double FromDisplay(double display) const;
    void Register();

    double value_ = 0.0;
    double min_ = -kUnlimited;
    double max_ = kUnlimited;
    EDimensions dimensions_;
    const EUnit* unit_ = nullptr;

    EValue* prevLive_ = nullptr;
    EValue* nextLive_ = nullptr;
    static EValue* liveHead_;
};

// What an entry field does with its text when it is read: a number, in the
// value's display unit, is stored if the range allows; anything else is
// ignored without a word. Returns true when the text was a number.
bool CommitText(EValue& value, std::string_view text);

// The unit label of a field: "[min ... max] unit" (numbers with no decimals)
// when the range is shown, else the unit's name; empty when there is no unit.
std::string FormatUnitLabel(const EValue& value, bool showRange);

// A base-unit number of the dimension, in the scheme's unit for it.
EValue ValueInScheme(double base, const EDimensions& dimension, const unitscheme& scheme);
// The same as text with its unit: "134.00 lpm".
std::string FigureText(double base, const EDimensions& dimension, const unitscheme& scheme);

// The sum of two values: the base numbers added, no dimension, no unit.
EValue operator+(const EValue& a, const EValue& b);
