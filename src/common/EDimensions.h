#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

// The physical dimension of a quantity: eight exponents. Only the five names
// below are known; anything else (including "Percent") is dimensionless.
class EDimensions {
public:
    static constexpr int kSlots = 8;

    constexpr EDimensions() = default;
    explicit constexpr EDimensions(std::string_view name) {
        if (name == "Temperature") {
            slots_[3] = 1;
        } else if (name == "Flow") {
            slots_[0] = 3;
            slots_[2] = -1;
        } else if (name == "Pressure") {
            slots_[4] = 1;
        } else if (name == "Angle") {
            slots_[5] = 1;
        }
    }

    constexpr std::int8_t operator[](int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    constexpr bool IsDimensionless() const { return *this == EDimensions(); }

    // Eight bytes compared as one word: values look their unit up by dimension
    // thousands of times in a schedule.
    friend constexpr bool operator==(const EDimensions& a, const EDimensions& b) {
        return std::bit_cast<std::uint64_t>(a.slots_) == std::bit_cast<std::uint64_t>(b.slots_);
    }
    // Lexicographic over the slots as signed numbers; only used to order a scheme.
    friend constexpr auto operator<=>(const EDimensions& a, const EDimensions& b) {
        return a.slots_ <=> b.slots_;
    }

private:
    std::array<std::int8_t, kSlots> slots_{};
};
