#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 text in the report's single-byte character set. A character that
// Windows-1252 cannot hold is written as an HTML numeric character reference
// ("&#321;"), so nothing typed is lost; a malformed UTF-8 byte becomes
// "&#65533;". Everything else, markup included, is kept as it is.
std::string ToWindows1252(std::string_view utf8);

// The Windows-1252 byte of a code point; none where the set has no such character.
std::optional<unsigned char> Windows1252Byte(char32_t codePoint);
