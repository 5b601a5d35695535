#pragma once

#include <optional>
#include <string_view>

// A schedule keeps the columns it does not know and passes them through, so
// a misspelt sizing column would silently leave its entry at the default.
// The known column `name` was most likely meant to be: a column named like
// one but for case, blanks, '_' or '.' ("Cold pressure"); for a column that
// sizes (tag, units, an entry), also one a letter or two off ("cold-presure",
// "flows"), or one with a unit or a word after it ("flow [l/min]", "tag no").
// None for a column that is none of these ("remarks", "order number").
std::optional<std::string_view> LookalikeColumn(std::string_view name);
