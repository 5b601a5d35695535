#pragma once

#include "EDimensions.h"
#include "TStringMap.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct EUnit;

// Which unit each dimension is shown in. Holds at most one unit per dimension;
// the units are not owned.
class unitscheme {
public:
    void Enter(const EUnit* unit);
    const EUnit* Find(const EDimensions& dimensions) const;
    std::size_t UnitCount() const { return units_.size(); }

private:
    // Ordered by dimension; a handful of entries, so a scan beats a tree.
    std::vector<std::pair<EDimensions, const EUnit*>> units_;
};

// The nine display units, made once and never freed.
struct UnitCatalogue {
    const EUnit& degC;
    const EUnit& degF;
    const EUnit& psi;
    const EUnit& bar;
    const EUnit& usGpm;
    const EUnit& degree;
    const EUnit& m3h;
    const EUnit& lpm;
    const EUnit& percent;
};

// Builds the units, the two schemes and their registry on first use; every
// accessor below calls it, so an explicit call only fixes the moment.
void BuildUnitSchemes();
const UnitCatalogue& Units();
const unitscheme& MetricScheme();
const unitscheme& USScheme();
const TStringMap<const unitscheme>& SchemeRegistry();

// Finds "metric" or "u.s." regardless of letter case; null for any other name.
const unitscheme* LookupUnitScheme(std::string_view name);
// A scheme by name as users type it on a command line or in a schedule: as
// LookupUnitScheme, and "us" for U.S.
const unitscheme* ResolveScheme(std::string_view name);
// "metric" or "u.s.", as registered.
const char* SchemeKey(const unitscheme& scheme);
// "Metric" or "U.S.", as the window's units selector shows it.
const char* SchemeCaption(const unitscheme& scheme);
// Why a unit scheme name was refused, to follow the name of what gave it.
std::string UnknownSchemeMessage(std::string_view name);

// Every live EValue takes the scheme's unit for its dimension.
void SwitchAllValues(const unitscheme& scheme);
