#pragma once

#include <cstddef>
#include <string_view>

// One character at the start of a UTF-8 text.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0; // 0: the first byte starts no well-formed character
};

// Overlong forms, surrogates, numbers beyond Unicode and cut-off sequences
// count as malformed, so that every text decodes the same way everywhere.
Utf8Char DecodeUtf8(std::string_view text);

// U+FFFD, which stands for what could not be decoded, and its UTF-8 bytes.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
