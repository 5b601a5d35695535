#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Pieces of text joined in one allocation: notes and messages are built from
// many short parts, thousands of times over in a schedule.
inline std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}
