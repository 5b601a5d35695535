#pragma once

#include "EDimensions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The ten entries of a design case and the four published results. Everything
// else that lists them (the window's field registry and ranges, the command
// line's options, the schedule's columns, the defaults in the help text) is
// derived from the two tables below, and is addressed by enumerator, so a
// misspelt entry does not compile.

// In the order the command line and schedules list them.
enum class Entry : std::uint8_t {
    ColdPressure,
    ColdTemp,
    ColdDrop,
    HotPressure,
    HotTemp,
    HotDrop,
    OutFlow,
    OutTempMin,
    OutTempSpec,
    OutTempMax,
};
inline constexpr std::size_t kEntryCount = 10;

enum class Result : std::uint8_t { ActualFlow, ActualPDropCold, ActualPDropHot, Angle };
inline constexpr std::size_t kResultCount = 4;

struct EntrySpec {
    Entry entry;
    std::string_view key;    // the window's field registry key
    std::string_view option; // command-line option without its dashes, and schedule column
    EDimensions dimension;
    double min; // range in metric display units (bar, °C, lpm, %)
    double max;
    std::string_view defaultText; // the design-time text: the program's own number, decimal point
    std::string_view label;       // what it is, for people: "Cold supply pressure"
    std::string_view help;        // one sentence for the command line's help
};

inline constexpr std::array<EntrySpec, kEntryCount> kEntries{{
    {Entry::ColdPressure, "cpspec", "cold-pressure", dim::Pressure, 0, 16, "4", "Cold supply pressure",
     "Cold supply pressure at the valve."},
    {Entry::ColdTemp, "ctspec", "cold-temp", dim::Temperature, 0, 100, "20", "Cold supply temperature",
     "Cold supply temperature at the valve."},
    {Entry::ColdDrop, "pspecc", "cold-drop", dim::Percent, 0, 100, "35.0", "Cold allowable drop",
     "Allowable pressure drop across the cold port, % of the cold supply pressure."},
    {Entry::HotPressure, "hpspec", "hot-pressure", dim::Pressure, 0, 16, "4", "Hot supply pressure",
     "Hot supply pressure at the valve."},
    {Entry::HotTemp, "htspec", "hot-temp", dim::Temperature, 0, 100, "80", "Hot supply temperature",
     "Hot supply temperature at the valve."},
    {Entry::HotDrop, "pspech", "hot-drop", dim::Percent, 0, 100, "35.0", "Hot allowable drop",
     "Allowable pressure drop across the hot port, % of the hot supply pressure."},
    {Entry::OutFlow, "ofspec", "flow", dim::Flow, 0, 9000, "100", "Required flow", "Required outlet flow."},
    {Entry::OutTempMin, "otmin", "outlet-min", dim::Temperature, 0, 100, "40", "Minimum outlet temperature",
     "Minimum required outlet temperature."},
    {Entry::OutTempSpec, "otspec", "outlet-normal", dim::Temperature, 0, 100, "50",
     "Normal outlet temperature", "Normal (specified) required outlet temperature."},
    {Entry::OutTempMax, "otmax", "outlet-max", dim::Temperature, 0, 100, "60", "Maximum outlet temperature",
     "Maximum required outlet temperature."},
}};

struct ResultSpec {
    Result result;
    std::string_view key;
    EDimensions dimension;
    double min; // metric display units
    double max;
    std::string_view label; // what it is, for people: "Actual flow"
};

inline constexpr std::array<ResultSpec, kResultCount> kResults{{
    {Result::ActualFlow, "ofact", dim::Flow, 0, 10000, "Actual flow"},
    {Result::ActualPDropCold, "cpdrop", dim::Pressure, 0, 15, "Actual cold pressure drop"},
    {Result::ActualPDropHot, "hpdrop", dim::Pressure, 0, 15, "Actual hot pressure drop"},
    {Result::Angle, "angleact", dim::Angle, 0, 360, "Operating angle"},
}};

constexpr const EntrySpec& Spec(Entry entry) {
    return kEntries[static_cast<std::size_t>(entry)];
}
constexpr const ResultSpec& Spec(Result result) {
    return kResults[static_cast<std::size_t>(result)];
}
constexpr std::size_t Index(Entry entry) {
    return static_cast<std::size_t>(entry);
}

// One of the fourteen numeric fields of the sizing page.
struct FieldRef {
    bool isEntry;
    std::uint8_t index; // into kEntries or kResults

    constexpr FieldRef(Entry entry) : isEntry(true), index(static_cast<std::uint8_t>(entry)) {}
    constexpr FieldRef(Result result) : isEntry(false), index(static_cast<std::uint8_t>(result)) {}
    constexpr std::string_view Key() const { return isEntry ? kEntries[index].key : kResults[index].key; }
    constexpr EDimensions Dimension() const {
        return isEntry ? kEntries[index].dimension : kResults[index].dimension;
    }
};

// The order in which the window registers its fields.
inline constexpr std::array<FieldRef, kEntryCount + kResultCount> kFieldRegistrationOrder{
    Entry::HotPressure, Entry::HotTemp,          Entry::ColdPressure,    Entry::ColdTemp,
    Entry::OutTempMin,  Entry::OutTempSpec,      Entry::OutTempMax,      Entry::OutFlow,
    Result::ActualFlow, Result::ActualPDropCold, Result::ActualPDropHot, Result::Angle,
    Entry::ColdDrop,    Entry::HotDrop,
};

// The order in which the fields get their ranges, after the first switch to metric.
inline constexpr std::array<Entry, kEntryCount> kEntryRangeOrder{
    Entry::HotPressure, Entry::HotTemp,     Entry::ColdPressure, Entry::ColdTemp, Entry::OutFlow,
    Entry::OutTempMax,  Entry::OutTempSpec, Entry::OutTempMin,   Entry::ColdDrop, Entry::HotDrop};
inline constexpr std::array<Result, kResultCount> kResultRangeOrder{
    Result::ActualFlow, Result::ActualPDropCold, Result::ActualPDropHot, Result::Angle};

namespace entries_detail {

constexpr bool TablesInOrder() {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (static_cast<std::size_t>(kEntries[i].entry) != i)
            return false;
    }
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        if (static_cast<std::size_t>(kResults[i].result) != i)
            return false;
    }
    return true;
}

// Every field registered exactly once.
constexpr bool RegistrationComplete() {
    std::array<int, kEntryCount> entries{};
    std::array<int, kResultCount> results{};
    for (const FieldRef& field : kFieldRegistrationOrder)
        ++(field.isEntry ? entries[field.index] : results[field.index]);
    for (int n : entries) {
        if (n != 1)
            return false;
    }
    for (int n : results) {
        if (n != 1)
            return false;
    }
    return true;
}

} // namespace entries_detail

static_assert(entries_detail::TablesInOrder(), "kEntries and kResults are indexed by their enumerators");
static_assert(entries_detail::RegistrationComplete(), "every field is registered exactly once");
