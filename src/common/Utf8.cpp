/*
 * Decodes the first UTF-8 character of a text: the lead byte gives the length and payload bits,
 * each continuation byte adds six more, and overlong, surrogate or out-of-range results are
 * rejected like bad bytes, returning the zero-length result.
 */
#include "Utf8.h"

Utf8Char DecodeUtf8(std::string_view text) {
    if (text.empty())
        return {};
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        // E.g. C3 A9: the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // C0 80 decodes to 0, below 0x80, and is rejected as overlong.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}
