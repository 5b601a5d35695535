/*
 * Makes user text safe to quote on one line by decoding it one UTF-8 character at a time and
 * either copying each character or writing an escape for it, stopping at `limit` characters with
 * "…". Bytes that do not decode are escaped singly, so the reading picks up again at the next
 * byte.
 */
#include "PrintableText.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// Characters that break a line or turn the text's direction around, so that
// what a terminal shows is not what the text holds.
bool IsLayoutControl(char32_t c) {
    // 0x80–0x9F are the C1 controls; the rest are the left-to-right and right-to-left marks, the
    // line and paragraph separators, the embedding and override marks, and the isolates.
    return (c >= 0x80 && c < 0xA0) || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

} // namespace

std::string PrintableText(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 2);
    // `shown` counts characters, not bytes: with limit 3, "éééé" keeps three two-byte letters and
    // adds "…", while empty text gives "".
    for (std::size_t shown = 0; !text.empty(); ++shown) {
        if (shown == limit) {
            out += "…";
            break;
        }
        const Utf8Char c = DecodeUtf8(text);
        // A length of 0 marks a byte that starts no valid character; only that byte is skipped.
        if (c.length == 0) {
            AppendEscape(out, "\\x%02X", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        switch (c.codePoint) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c.codePoint < 0x20 || c.codePoint == 0x7F)
                AppendEscape(out, "\\x%02X", static_cast<unsigned>(c.codePoint));
            else if (IsLayoutControl(c.codePoint))
                AppendEscape(out, "\\u%04X", static_cast<unsigned>(c.codePoint));
            else
                out.append(text.substr(0, c.length));
        }
        text.remove_prefix(c.length);
    }
    return out;
}
