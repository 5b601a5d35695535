#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The physical dimension of a quantity: eight exponents. The program names the
// few it uses in `dim` below; values and units take those, so a misspelt
// dimension does not compile.
class EDimensions {
public:
    static constexpr int kSlots = 8;

    // Dimensionless.
    constexpr EDimensions() = default;
    explicit constexpr EDimensions(const std::array<std::int8_t, kSlots>& exponents) : slots_(exponents) {}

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

namespace dim {

inline constexpr EDimensions Temperature{{0, 0, 0, 1, 0, 0, 0, 0}};
inline constexpr EDimensions Flow{{3, 0, -1, 0, 0, 0, 0, 0}};
inline constexpr EDimensions Pressure{{0, 0, 0, 0, 1, 0, 0, 0}};
inline constexpr EDimensions Angle{{0, 0, 0, 0, 0, 1, 0, 0}};
// A fraction shown as a percentage: no dimension, so every scheme shows it in %.
inline constexpr EDimensions Percent{};

} // namespace dim
