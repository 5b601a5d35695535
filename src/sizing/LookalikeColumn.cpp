#include "LookalikeColumn.h"

#include "CompanyFields.h"
#include "Entries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lower case, and every run of blanks, '-', '_' and '.' one '-', none at either end.
std::string Normalised(std::string_view name) {
    std::string text;
    bool gap = false;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_' || c == '.') {
            gap = true;
            continue;
        }
        if (gap && !text.empty())
            text += '-';
        gap = false;
        text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// Letters inserted, deleted, replaced or two neighbours swapped; stops
// counting past `limit`.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit)
        return limit + 1;
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

bool SizingLookalike(const std::string& name, std::string_view known) {
    // "flow [l/min]", "tag no", "flows": the name and then no more of the same word.
    if (name.size() > known.size() && name.starts_with(known)) {
        const char next = name[known.size()];
        if (!((next >= 'a' && next <= 'z') || (next >= '0' && next <= '9')) ||
            name.size() == known.size() + 1)
            return true;
    }
    // Short names are a letter off many ordinary words ("date", "rate"): a
    // slip is looked for only in the longer ones.
    const std::size_t limit = known.size() >= 9 ? 2 : known.size() >= 5 ? 1 : 0;
    return limit > 0 && Distance(name, known, limit) <= limit;
}

} // namespace

std::optional<std::string_view> LookalikeColumn(std::string_view name) {
    const std::string normalised = Normalised(name);
    std::vector<std::string_view> sizing{"tag", "units"};
    for (const EntrySpec& spec : kEntries)
        sizing.push_back(spec.option);
    for (const std::string_view known : sizing) {
        if (normalised == known || SizingLookalike(normalised, known))
            return known;
    }
    for (const CompanySpec& spec : kCompanyFields) {
        if (normalised == spec.option)
            return spec.option;
    }
    return std::nullopt;
}
