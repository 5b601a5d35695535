#pragma once

#include "EValue.h"
#include "EntryReader.h"

#include <array>
#include <optional>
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
    enum class EntryResult { Accepted, NotANumber, OutOfRange };

    // Starts at the design-time defaults, shown in `scheme`.
    explicit DesignCase(const unitscheme& scheme);
    DesignCase(const DesignCase& other);
    DesignCase& operator=(const DesignCase&) = delete;

    // A text that is not a number, or lies outside the field's range, is
    // refused and the field keeps its value. Numbers are read with the
    // regional decimal separator unless another is given.
    EntryResult SetText(Entry entry, std::string_view text);
    EntryResult SetText(Entry entry, std::string_view text, std::string_view decimal);
    // The same, with the reason for a refusal, to follow the entry's name:
    // "\"abc\" is not a number", "17 is outside the allowed range [0 ... 16] bar".
    std::optional<std::string> Apply(Entry entry, std::string_view text);
    std::optional<std::string> Apply(Entry entry, std::string_view text, std::string_view decimal);

    const EValue& Value(Entry entry) const { return fields_[Index(entry)].value; }
    // "[0 ... 16] bar": the field's range in its scheme.
    std::string RangeText(Entry entry) const;

    // An entry left at its default as a field of `scheme` holds it, with its
    // range: what a new case's Value(entry) is, without making the case.
    static EValue DefaultEntry(Entry entry, const unitscheme& scheme);

    double Read(Entry entry) override;

private:
    struct Defaults {};
    DesignCase(const unitscheme& scheme, Defaults);
    static const DesignCase& Prototype(const unitscheme& scheme);

    struct Field {
        EValue value;
        bool typed = false;    // given a number; until then the field holds its default
        bool readOnce = false; // the first read takes the number as given
        bool settled = false;  // reading again gives the same value
    };
    std::array<Field, kEntryCount> fields_;
};
