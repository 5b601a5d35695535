#pragma once

#include <array>
#include <bit>
#include <compare>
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
        return a.Word() == b.Word();
    }
    // Lexicographic over the slots as signed numbers; only used to order a scheme.
    friend constexpr std::strong_ordering operator<=>(const EDimensions& a, const EDimensions& b) {
#if defined(__cpp_lib_three_way_comparison) && __cpp_lib_three_way_comparison >= 201907L
        return a.slots_ <=> b.slots_;
#else
        // C++ libraries without <=> on std::array (some WebAssembly toolchains).
        for (std::size_t i = 0; i < kSlots; ++i) {
            if (a.slots_[i] != b.slots_[i])
                return a.slots_[i] < b.slots_[i] ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        return std::strong_ordering::equal;
#endif
    }

private:
    constexpr std::uint64_t Word() const {
#if defined(__cpp_lib_bit_cast) && __cpp_lib_bit_cast >= 201806L
        return std::bit_cast<std::uint64_t>(slots_);
#else
        // The same word without std::bit_cast; compilers make it one load too.
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < kSlots; ++i)
            word |= std::uint64_t{static_cast<std::uint8_t>(slots_[i])} << (8 * i);
        return word;
#endif
    }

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
