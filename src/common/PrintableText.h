#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How many characters of a value or a name a message quotes, and of a file
// name, which is worth showing whole whenever it could name a real file.
inline constexpr std::size_t kShownCharacters = 80;
inline constexpr std::size_t kShownPathCharacters = 4096;

// Text the user gave, made fit to be quoted in a one-line message: line
// breaks and tabs become \n, \r and \t, other control characters and bytes
// that are not UTF-8 \xNN, C1 controls, line separators and direction marks
// \uNNNN, and text beyond `limit` characters is cut off with "…". Ordinary
// text, accented letters included, is kept as it is.
std::string PrintableText(std::string_view text, std::size_t limit = kShownCharacters);
inline std::string PrintablePath(std::string_view path) {
    return PrintableText(path, kShownPathCharacters);
}
