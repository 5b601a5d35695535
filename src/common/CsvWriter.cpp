/*
 * Builds one output record field by field. Field puts the separator before every field except the
 * first, then writes the text either bare or quoted. EndRecord adds the record end and resets that
 * first-field flag, but it leaves the text in place, so only Clear empties the buffer between
 * records.
 */
#include "CsvWriter.h"

#include <cstdint>
#include <cstring>

namespace {

// The separator, the other character, a quote, CR or LF anywhere in the text.
// Eight bytes at a time: a schedule's notes run to hundreds of characters a row.
bool HasSpecialCharacter(std::string_view text, char separator, char other) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // Each byte equal to c becomes zero in x. The expression (x - kOnes) & ~x & kHighs is nonzero
    // exactly when some byte of x is zero: a zero byte borrows to 0xFF, so its high bit survives.
    const auto hasByte = [](std::uint64_t word, unsigned char c) {
        const std::uint64_t x = word ^ (kOnes * c);
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads the eight bytes without needing them to be aligned.
        std::memcpy(&word, text.data() + i, sizeof word);
        if (hasByte(word, static_cast<unsigned char>(separator)) || hasByte(word, '"') ||
            hasByte(word, '\r') || hasByte(word, '\n') || hasByte(word, static_cast<unsigned char>(other)))
            return true;
    }
    // Checks the last zero to seven bytes, which the word loop cannot cover.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator || c == '"' || c == '\r' || c == '\n' || c == other)
            return true;
    }
    return false;
}

} // namespace

void CsvWriter::Field(std::string_view text, char alsoQuote) {
    if (!first_)
        record_ += separator_;
    first_ = false;
    // A leading or trailing space forces quoting, just as the special characters do. Empty text
    // stays bare.
    const bool plain = (text.empty() || (text.front() != ' ' && text.back() != ' ')) &&
                       !HasSpecialCharacter(text, separator_, alsoQuote);
    if (plain) {
        record_ += text;
        return;
    }
    record_ += '"';
    // Each quote is copied and then doubled. For example, a"b is written as "a""b", and a text
    // with no quote only gets the enclosing pair.
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
        record_.append(text.substr(0, quote + 1)).append(1, '"');
        text.remove_prefix(quote + 1);
    }
    record_.append(text).append(1, '"');
}

std::string& CsvWriter::EndRecord(std::string_view end) {
    record_ += end;
    first_ = true;
    return record_;
}
