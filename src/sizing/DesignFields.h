#pragma once

#include <array>
#include <string_view>

// The fourteen numeric fields of a design case, in registration order: their
// keys, dimensions, ranges (in metric display units) and design-time texts.
struct DesignField {
    std::string_view key;
    std::string_view dimension;
    double min;
    double max;
    bool showRange;
    std::string_view defaultText;
};

inline constexpr std::array<DesignField, 14> kDesignFields{{
    {"hpspec", "Pressure", 0, 16, true, "4"},
    {"htspec", "Temperature", 0, 100, true, "80"},
    {"cpspec", "Pressure", 0, 16, true, "4"},
    {"ctspec", "Temperature", 0, 100, true, "20"},
    {"otmin", "Temperature", 0, 100, true, "40"},
    {"otspec", "Temperature", 0, 100, true, "50"},
    {"otmax", "Temperature", 0, 100, true, "60"},
    {"ofspec", "Flow", 0, 9000, true, "100"},
    {"ofact", "Flow", 0, 10000, false, "???"},
    {"cpdrop", "Pressure", 0, 15, false, "???"},
    {"hpdrop", "Pressure", 0, 15, false, "???"},
    {"angleact", "Angle", 0, 360, false, "???"},
    {"pspecc", "Percent", 0, 100, true, "35.0"},
    {"pspech", "Percent", 0, 100, true, "35.0"},
}};

// Ranges are given to the entry fields in this order, after the first switch
// to metric.
inline constexpr std::array<std::string_view, 10> kEntryRangeOrder{
    "hpspec", "htspec", "cpspec", "ctspec", "ofspec", "otmax", "otspec", "otmin", "pspecc", "pspech"};
inline constexpr std::array<std::string_view, 4> kResultRangeOrder{"ofact", "cpdrop", "hpdrop", "angleact"};

constexpr const DesignField& FindDesignField(std::string_view key) {
    for (const DesignField& field : kDesignFields) {
        if (field.key == key)
            return field;
    }
    throw "unknown design field"; // a programming error, caught at compile time in constant expressions
}
