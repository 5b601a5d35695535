#pragma once

#include "EValue.h"
#include "EntryReader.h"

#include <array>
#include <string>
#include <string_view>

class unitscheme;

// The ten entry fields of a design case for front ends without a window. Text
// given for a field behaves as if typed into it: the first read takes the
// number as given, and the read leaves the field showing it rounded for
// display, so later reads give the displayed number, exactly as in the window.
// Fields left alone keep their default value exactly, in either scheme.
class DesignCase : public EntryReader {
public:
    enum class EntryResult { Accepted, NotANumber, OutOfRange, UnknownKey };

    // Starts at the design-time defaults, shown in `scheme`.
    explicit DesignCase(const unitscheme& scheme);

    // `key` is a field key of the design-field table ("cpspec", ...). A text
    // that is not a number, or lies outside the field's range, is refused.
    EntryResult SetText(std::string_view key, std::string_view text);
    const EValue* Find(std::string_view key) const;
    // "[0 ... 16] bar" for the field's range in the current scheme.
    std::string RangeText(std::string_view key) const;

    double Read(Entry entry) override;

private:
    struct Field {
        std::string_view key;
        EValue value;
        std::string text; // what the field shows; typed text until first read
        bool typed = false;
        bool settled = false; // reading the text again gives the same text
    };
    Field* FindField(std::string_view key);

    std::array<Field, 10> fields_;
};
