/*
 * Packs each row's texts into one heap block: three counts (other texts, extra cells and the bytes
 * that the lengths take), then the length of each text, then all the text bytes end to end, with
 * every count and length stored as 7-bit groups. The texts always go in one order (tag, units,
 * entries, company texts, broken, error, others, extra), which the slot constants kBroken, kError
 * and kFirstExtra rely on. Beside the block, a few small fields hold what sizing gave: the model,
 * flow, angle, scheme, bad entry and flags. Text, Cells and HeapBytes each read the block by
 * walking the lengths from the start.
 */
#include "StoredValve.h"

#include "UnitScheme.h"
#include "ValveCatalogue.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// The members kept of a row; one added to ScheduleRow and not kept here would
// be lost at the first edit, so the two must grow together.
struct KeptRow {
    std::string tag;
    std::string units;
    std::array<std::string, kEntryCount> entries;
    std::array<std::string, kCompanyCount> company;
    char decimal;
    std::vector<std::string> others;
    std::vector<std::string> extra;
};
// Only the sizes are compared, so this catches a member added to ScheduleRow that is not matched
// here.
static_assert(sizeof(ScheduleRow) == sizeof(KeptRow), "StoredValve keeps every member of ScheduleRow");

std::size_t CountBytes(std::size_t n) {
    std::size_t bytes = 1;
    // One byte for each 7 bits; for example 300 takes 2 bytes.
    for (; n >= 0x80; n >>= 7)
        ++bytes;
    return bytes;
}

char* PutCount(char* out, std::size_t n) {
    // Low 7 bits first, with the high bit set on every byte except the last; 300 is written as
    // 0xAC, 0x02.
    for (; n >= 0x80; n >>= 7)
        *out++ = static_cast<char>((n & 0x7f) | 0x80);
    *out++ = static_cast<char>(n);
    return out;
}

std::size_t TakeCount(const char*& in) {
    // Reads bytes until one has its high bit clear, and leaves `in` just past the count it read.
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        n |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return n;
    }
}

template <typename Index> Index IndexIn(const auto& map, const auto* object, const char* what) {
    // A linear search for the object's position. It throws if the object is not registered or its
    // position does not fit in Index, such as past 127 for int8_t.
    for (int i = 0; i < map.Count(); ++i) {
        if (map.Object(i) == object && i <= std::numeric_limits<Index>::max())
            return static_cast<Index>(i);
    }
    throw std::logic_error(std::string("a valve sized with a ") + what + " that is not registered");
}

// How many texts a block holds, from its first two counts.
std::size_t TextCount(const char*& at) {
    const std::size_t others = TakeCount(at);
    // The fixed slots up to kFirstExtra, plus the other texts and the extra cells.
    return StoredValve::kFirstExtra + others + TakeCount(at);
}

} // namespace

StoredValve::StoredValve(const ScheduleRow& cells, std::string_view broken, const ValveResult& result)
    : decimal_(cells.decimal) {
    // Both passes below use this one visit order, so the lengths written match the bytes copied.
    const auto each = [&](const auto& use) {
        use(cells.tag);
        use(cells.units);
        for (const std::string& entry : cells.entries)
            use(entry);
        for (const std::string& company : cells.company)
            use(company);
        use(broken);
        use(result.error);
        for (const std::string& other : cells.others)
            use(other);
        for (const std::string& extra : cells.extra)
            use(extra);
    };
    std::size_t lengths = 0;
    std::size_t bytes = 0;
    each([&](std::string_view text) {
        lengths += CountBytes(text.size());
        bytes += text.size();
    });
    // The bytes are left uninitialised, and every one of them is written below.
    block_ = std::make_unique_for_overwrite<char[]>(CountBytes(cells.others.size()) +
                                                    CountBytes(cells.extra.size()) + CountBytes(lengths) +
                                                    lengths + bytes);
    // The third count is the total size of the lengths, so that readers can find where the text
    // bytes start.
    char* at = PutCount(PutCount(PutCount(block_.get(), cells.others.size()), cells.extra.size()), lengths);
    char* text = at + lengths;
    each([&](std::string_view cell) {
        at = PutCount(at, cell.size());
        std::memcpy(text, cell.data(), cell.size());
        text += cell.size();
    });

    // The number of notes must fit the notes_ field.
    if (result.notes.size() > std::numeric_limits<decltype(notes_)>::max())
        throw std::length_error("a valve with more notes than can be kept");
    notes_ = static_cast<decltype(notes_)>(result.notes.size());
    scheme_ = IndexIn<std::uint8_t>(SchemeRegistry(), result.scheme, "unit scheme");
    // The model, flow and angle are only set when a model was found; otherwise they keep their
    // defaults.
    if (result.ModelFound()) {
        model_ = IndexIn<std::int8_t>(valveCatalogue(), result.figures->recommended, "model");
        flow_ = result.ActualFlow();
        angle_ = result.Angle();
    }
    // Stored plus one, so that 0 means no bad entry.
    badEntry_ = result.badEntry ? static_cast<std::uint8_t>(Index(*result.badEntry) + 1) : 0;
    flags_ = static_cast<std::uint8_t>((result.error.empty() ? 0 : kFailed) | (result.figures ? kSized : 0) |
                                       (result.badUnits ? kBadUnits : 0));
}

StoredValve::StoredValve(const StoredValve& other)
    : flow_(other.flow_), angle_(other.angle_), notes_(other.notes_), decimal_(other.decimal_),
      model_(other.model_), scheme_(other.scheme_), badEntry_(other.badEntry_), flags_(other.flags_) {
    // Copies exactly the bytes the block uses, measured by walking its lengths.
    const std::size_t bytes = other.HeapBytes();
    block_ = std::make_unique_for_overwrite<char[]>(bytes);
    std::memcpy(block_.get(), other.block_.get(), bytes);
}

StoredValve& StoredValve::operator=(const StoredValve& other) {
    // Builds a copy and moves it into this object.
    if (this != &other)
        *this = StoredValve(other);
    return *this;
}

std::size_t StoredValve::HeapBytes() const {
    // A valve without a block, such as one moved from, uses no heap bytes.
    if (!block_)
        return 0;
    const char* at = block_.get();
    const std::size_t texts = TextCount(at);
    const std::size_t lengths = TakeCount(at);
    const char* end = at + lengths;
    for (std::size_t i = 0; i < texts; ++i)
        end += TakeCount(at);
    return static_cast<std::size_t>(end - block_.get());
}

std::string_view StoredValve::Text(std::size_t index) const {
    const char* at = block_.get();
    const std::size_t texts = TextCount(at);
    // An index past the row's texts, such as an extra cell the row does not have, gives an empty
    // view.
    if (index >= texts)
        return {};
    const std::size_t lengths = TakeCount(at);
    const char* text = at + lengths;
    for (std::size_t i = 0; i < index; ++i)
        text += TakeCount(at);
    return {text, TakeCount(at)};
}

ScheduleRow StoredValve::Cells() const {
    const char* at = block_.get();
    const std::size_t others = TakeCount(at);
    const std::size_t texts = kFirstExtra + others + TakeCount(at);
    TakeCount(at); // the lengths follow
    std::vector<std::size_t> sizes(texts);
    for (std::size_t& size : sizes)
        size = TakeCount(at);
    std::size_t i = 0;
    const auto take = [&](std::string& text) {
        text.assign(at, sizes[i]);
        at += sizes[i++];
    };
    ScheduleRow row;
    take(row.tag);
    take(row.units);
    for (std::string& entry : row.entries)
        take(entry);
    for (std::string& company : row.company)
        take(company);
    // The broken and error texts are skipped, because they are not cells of the row.
    at += sizes[kBroken] + sizes[kError];
    i = kFirstExtra;
    row.others.resize(others);
    for (std::string& other : row.others)
        take(other);
    row.extra.resize(texts - kFirstExtra - others);
    for (std::string& extra : row.extra)
        take(extra);
    row.decimal = decimal_;
    return row;
}

const f3valve* StoredValve::Model() const {
    return ModelFound() ? valveCatalogue().Object(model_) : nullptr;
}

std::string_view StoredValve::Recommended() const {
    if (!Sized())
        return {};
    return ModelFound() ? std::string_view(Model()->name) : std::string_view(kNoSuitableValve);
}

const unitscheme& StoredValve::Scheme() const {
    return *SchemeRegistry().Object(scheme_);
}

std::optional<Entry> StoredValve::BadEntry() const {
    // 0 means no bad entry; any other value is the entry's index plus one.
    if (badEntry_ == 0)
        return std::nullopt;
    return static_cast<Entry>(badEntry_ - 1);
}
