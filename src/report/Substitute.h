#pragma once

#include <span>
#include <string>
#include <string_view>

struct Substitution {
    std::string_view search;
    std::string replacement;
};

// Applies the substitutions one after the other. Each replaces every
// occurrence of its search text, exactly and case-sensitively, scanning left to
// right without overlaps; its own insertions are not searched again by it, but
// are by the substitutions after it. An empty search text changes nothing.
std::string Substitute(std::string text, std::span<const Substitution> substitutions);
