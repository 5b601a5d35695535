/*
 * Builds the plain-text messages the command line and the schedule reader give about columns,
 * refused entries and unit scheme names.
 */
#include "EntryOptions.h"

std::string KnownColumns() {
    std::string known = "tag, units";
    // The entry names follow the two fixed columns, in the table's order.
    for (const EntryOption& option : kEntryOptions)
        known.append(", ").append(option.name);
    return known;
}

std::string EntryErrorMessage(DesignCase::EntryResult result, std::string_view text, std::string_view range) {
    std::string message;
    // Any result other than NotANumber gets the range wording, with the text unquoted.
    if (result == DesignCase::EntryResult::NotANumber)
        return message.append("\"").append(text).append("\" is not a number");
    return message.append(text).append(" is outside the allowed range ").append(range);
}

std::string UnknownSchemeMessage(std::string_view name) {
    std::string message = "unknown unit scheme \"";
    return message.append(name).append("\" (use metric or U.S.)");
}
