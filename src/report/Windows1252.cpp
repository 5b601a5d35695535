/*
 * Converts UTF-8 text to Windows-1252 bytes. Code points that the set holds map to their byte,
 * with the 0x80–0x9F block looked up in a table. Anything else, and every malformed byte, is
 * written as a decimal numeric character reference.
 */
#include "Windows1252.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the byte is unassigned.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendReference(std::string& out, char32_t codePoint) {
    out += "&#";
    // Decimal: code point 321 gives "&#321;".
    out += std::to_string(static_cast<std::uint32_t>(codePoint));
    out += ';';
}

} // namespace

std::optional<unsigned char> Windows1252Byte(char32_t codePoint) {
    // ASCII and 0xA0–0xFF have the same values as their Windows-1252 bytes.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // The table's zero slots are never matched, because code points below 0x80 returned above.
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), codePoint);
    if (it == kHighControls.end())
        return std::nullopt;
    // A code point's position in the table is its byte's offset from 0x80.
    return static_cast<unsigned char>(0x80 + (it - kHighControls.begin()));
}

std::string ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Char d = DecodeUtf8(utf8);
        // A length of zero marks an undecodable byte; skipping exactly one byte keeps the loop
        // advancing.
        if (d.length == 0) {
            AppendReference(out, kReplacementCharacter);
            utf8.remove_prefix(1);
            continue;
        }
        if (d.codePoint < 0x80) {
            // A single-byte character is copied as it stands.
            out += utf8.front();
        } else if (const auto byte = Windows1252Byte(d.codePoint)) {
            out += static_cast<char>(*byte);
        } else {
            AppendReference(out, d.codePoint);
        }
        utf8.remove_prefix(d.length);
    }
    return out;
}
