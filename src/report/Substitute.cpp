/*
 * Ordered, non-overlapping text replacement for the report template.
 */
#include "Substitute.h"

namespace {

std::string ReplaceAll(const std::string& text, std::string_view search, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        out.append(text, from, at - from);
        out.append(replacement);
        // Resuming after the match keeps the replacement out of this search; replacing "aa" in
        // "aaa" gives one replacement followed by "a".
        from = at + search.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace

std::string Substitute(std::string text, std::span<const Substitution> substitutions) {
    for (const Substitution& s : substitutions) {
        // An empty search would match at every position, and the find check skips the copy that
        // ReplaceAll makes when the text is absent.
        if (!s.search.empty() && text.find(s.search) != std::string::npos)
            text = ReplaceAll(text, s.search, s.replacement);
    }
    return text;
}
