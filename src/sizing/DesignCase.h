#pragma once

#include "EValue.h"
#include "SizingEngine.h"

#include <array>
#include <string>
#include <string_view>

class unitscheme;

// The ten entry values of a design case with the ranges of their fields, for
// front ends that have no window: they take text in the display units of one
// scheme exactly as an entry field commits it.
class DesignCase {
public:
    enum class Entry { Accepted, NotANumber, OutOfRange, UnknownKey };

    // Starts at the design-time defaults, shown in `scheme`.
    explicit DesignCase(const unitscheme& scheme);

    // `key` is a field key of the design-field table ("cpspec", ...).
    Entry SetText(std::string_view key, std::string_view text);
    const EValue* Find(std::string_view key) const;
    // "[0 ... 16] bar" for the field's range in the current scheme.
    std::string RangeText(std::string_view key) const;

    SizingInputs Inputs() const;

private:
    EValue* FindMutable(std::string_view key);

    std::array<std::string_view, 10> keys_{};
    std::array<EValue, 10> values_;
};
