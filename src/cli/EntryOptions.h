#pragma once

#include "DesignCase.h"

#include <string>
#include <string_view>

// The ten entries as the command line and schedule columns name them.
struct EntryOption {
    const char* name;     // "cold-pressure": the option without its dashes, the schedule column
    const char* fieldKey; // the field of the design-field table
    const char* help;
};

inline constexpr EntryOption kEntryOptions[] = {
    {"cold-pressure", "cpspec", "Cold supply pressure at the valve."},
    {"cold-temp", "ctspec", "Cold supply temperature at the valve."},
    {"cold-drop", "pspecc", "Allowable pressure drop across the cold port, % of the cold supply pressure."},
    {"hot-pressure", "hpspec", "Hot supply pressure at the valve."},
    {"hot-temp", "htspec", "Hot supply temperature at the valve."},
    {"hot-drop", "pspech", "Allowable pressure drop across the hot port, % of the hot supply pressure."},
    {"flow", "ofspec", "Required outlet flow."},
    {"outlet-min", "otmin", "Minimum required outlet temperature."},
    {"outlet-normal", "otspec", "Normal (specified) required outlet temperature."},
    {"outlet-max", "otmax", "Maximum required outlet temperature."},
};

// "tag, units, cold-pressure, ...": every column a schedule may have.
std::string KnownColumns();

// Why an entry was refused, after its option or column name:
// "\"abc\" is not a number" or "17 is outside the allowed range [0 ... 16] bar".
std::string EntryErrorMessage(DesignCase::EntryResult result, std::string_view text, std::string_view range);

// Why a unit scheme name was refused, after its option or column name.
std::string UnknownSchemeMessage(std::string_view name);
