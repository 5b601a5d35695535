#pragma once

#include "Schedule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class f3valve;
class unitscheme;

// One valve of an open schedule as the document keeps it: a schedule of
// millions of valves has to fit in memory. Its cells are one block of text,
// an empty cell costing a byte; of what sizing gave it keeps only what the
// table needs of every row at once (to show, sort, filter and count them).
// The rest (notes, figures, base values) is laid out again by sizing the
// cells anew, which gives the same result bit for bit.
class StoredValve {
public:
    // The texts of a valve, in this order: the cells of a row (tag, units,
    // entries, company texts), why its record could not be read, the error
    // sizing gave, then the cells of the columns the program does not know
    // and those past the header.
    static constexpr std::size_t kTag = 0;
    static constexpr std::size_t kUnits = 1;
    static constexpr std::size_t kFirstEntry = 2;
    static constexpr std::size_t kFirstCompany = kFirstEntry + kEntryCount;
    static constexpr std::size_t kBroken = kFirstCompany + kCompanyCount;
    static constexpr std::size_t kError = kBroken + 1;
    static constexpr std::size_t kFirstExtra = kError + 1;

    StoredValve(const ScheduleRow& cells, std::string_view broken, const ValveResult& result);
    StoredValve(const StoredValve& other);
    StoredValve& operator=(const StoredValve& other);
    StoredValve(StoredValve&&) noexcept = default;
    StoredValve& operator=(StoredValve&&) noexcept = default;
    ~StoredValve() = default;

    // The row's cells as they were given.
    ScheduleRow Cells() const;
    // One of the texts above; empty past the last.
    std::string_view Text(std::size_t index) const;
    std::string_view Tag() const { return Text(kTag); }
    std::string_view Broken() const { return Text(kBroken); }
    std::string_view Error() const { return Text(kError); }
    char Decimal() const { return decimal_; }

    // As the ValveResult of the cells has them.
    bool Failed() const { return (flags_ & kFailed) != 0; }
    bool Sized() const { return (flags_ & kSized) != 0; } // figures, a model or none
    bool ModelFound() const { return model_ >= 0; }
    const f3valve* Model() const;
    // The model, "No Suitable valve", or empty when the row could not be sized.
    std::string_view Recommended() const;
    double ActualFlow() const { return flow_; }
    double Angle() const { return angle_; }
    std::size_t NoteCount() const { return notes_; }
    const unitscheme& Scheme() const;
    bool BadUnits() const { return (flags_ & kBadUnits) != 0; }
    std::optional<Entry> BadEntry() const;

private:
    enum Flag : std::uint8_t { kFailed = 1, kSized = 2, kBadUnits = 4 };

    // The bytes of its block.
    std::size_t HeapBytes() const;

    // How many cells past the header, how many bytes the lengths take, the
    // lengths of the texts, then the texts end to end; counts in 7 bits a byte.
    std::unique_ptr<char[]> block_;
    double flow_ = 0.0;
    double angle_ = 0.0;
    std::uint16_t notes_ = 0;
    char decimal_ = '.';
    std::int8_t model_ = -1;    // in the valve catalogue
    std::uint8_t scheme_ = 0;   // in the scheme registry
    std::uint8_t badEntry_ = 0; // the entry's index + 1; 0 for none
    std::uint8_t flags_ = 0;
};
