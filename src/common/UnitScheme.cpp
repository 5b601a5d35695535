/*
 * Builds the nine display units, the metric and U.S. schemes and their name registry in one
 * Registry made on first use and never freed. Every public function reaches it through
 * TheRegistry, so any of them builds it. A scheme maps each dimension to one unit, kept sorted by
 * Enter. Names are matched without regard to ASCII case.
 */
#include "UnitScheme.h"

#include "EUnit.h"
#include "EValue.h"
#include "PrintableText.h"

#include <algorithm>

namespace {

// The offset is 273, so 300 gives 27 °C, and CelsiusFrom(27) gives 300 again.
double CelsiusTo(double x) {
    return x - 273;
}
double CelsiusFrom(double y) {
    return y + 273;
}
// Each To/From pair undoes the other: 300 gives (27 × 9 / 5) + 32 = 80.6 °F, and
// FahrenheitFrom(80.6) gives 300.
double FahrenheitTo(double x) {
    return (x - 273) * 9 / 5 + 32;
}
double FahrenheitFrom(double y) {
    return (y - 32) / 9 * 5 + 273;
}
// 14.5 psi to the bar, which converts by Identity.
double PsiTo(double x) {
    return x * 14.5;
}
double PsiFrom(double y) {
    return y / 14.5;
}
double Identity(double x) {
    return x;
}
double GpmTo(double x) {
    return x / 0.06 / 3.8;
}
double GpmFrom(double y) {
    return y * 0.06 * 3.8;
}
double LpmTo(double x) {
    return x / 0.06;
}
double LpmFrom(double y) {
    return y * 0.06;
}
double PercentTo(double x) {
    return x * 100;
}
double PercentFrom(double y) {
    return y / 100;
}

// Members are built in declaration order, so the units exist before the catalogue binds references
// to them. m³/h is in neither scheme, because metric shows flow in lpm.
struct Registry {
    TStringMap<const unitscheme> schemes;
    unitscheme metric;
    unitscheme us;
    // Created in catalogue order.
    EUnit degC{dim::Temperature, "°C", CelsiusTo, CelsiusFrom};
    EUnit degF{dim::Temperature, "°F", FahrenheitTo, FahrenheitFrom};
    EUnit psi{dim::Pressure, "psi", PsiTo, PsiFrom};
    EUnit bar{dim::Pressure, "bar", Identity, Identity};
    EUnit usGpm{dim::Flow, "U.S. gpm", GpmTo, GpmFrom};
    EUnit degree{dim::Angle, "°", Identity, Identity};
    EUnit m3h{dim::Flow, "m³/h", Identity, Identity};
    EUnit lpm{dim::Flow, "lpm", LpmTo, LpmFrom};
    EUnit percent{dim::Percent, "%", PercentTo, PercentFrom};
    UnitCatalogue catalogue{degC, degF, psi, bar, usGpm, degree, m3h, lpm, percent};

    // Enter sorts by dimension, so the order of these calls does not matter, but a second unit of
    // an already entered dimension replaces the first.
    Registry() {
        schemes.SetItem("metric", &metric);
        schemes.SetItem("u.s.", &us);
        metric.Enter(&degC);
        us.Enter(&degF);
        us.Enter(&psi);
        metric.Enter(&bar);
        us.Enter(&usGpm);
        metric.Enter(&degree);
        us.Enter(&degree);
        metric.Enter(&lpm);
        us.Enter(&percent);
        metric.Enter(&percent);
    }
};

Registry& TheRegistry() {
    // Left undeleted, so references handed out stay valid even while other statics are destroyed.
    static Registry* registry = new Registry; // lives until the process ends
    return *registry;
}

} // namespace

// lower_bound relies on units_ staying sorted by dimension, which only this method changes.
void unitscheme::Enter(const EUnit* unit) {
    const auto at = std::lower_bound(units_.begin(), units_.end(), unit->dimensions,
                                     [](const auto& entry, const EDimensions& d) { return entry.first < d; });
    if (at != units_.end() && at->first == unit->dimensions)
        at->second = unit;
    else
        units_.emplace(at, unit->dimensions, unit);
}

const EUnit* unitscheme::Find(const EDimensions& dimensions) const {
    for (const auto& [d, unit] : units_) {
        if (d == dimensions)
            return unit;
    }
    return nullptr;
}

void BuildUnitSchemes() {
    TheRegistry();
}
const UnitCatalogue& Units() {
    return TheRegistry().catalogue;
}
const unitscheme& MetricScheme() {
    return TheRegistry().metric;
}
const unitscheme& USScheme() {
    return TheRegistry().us;
}
const TStringMap<const unitscheme>& SchemeRegistry() {
    return TheRegistry().schemes;
}

const unitscheme* LookupUnitScheme(std::string_view name) {
    return TheRegistry().schemes.GetItem(name);
}

void SwitchAllValues(const unitscheme& scheme) {
    EValue::ForEachLive([&scheme](EValue& value) { value.SetUnitScheme(scheme); });
}

const unitscheme* ResolveScheme(std::string_view name) {
    if (const unitscheme* scheme = LookupUnitScheme(name))
        return scheme;
    // KeysMatch is borrowed for its case-insensitive comparison, so "US" and "Us" resolve too.
    return TStringMap<int>::KeysMatch(name, "us") ? &USScheme() : nullptr;
}

// Any scheme other than the U.S. one, including one built outside the registry, reads as metric.
const char* SchemeKey(const unitscheme& scheme) {
    return &scheme == &USScheme() ? "u.s." : "metric";
}

const char* SchemeCaption(const unitscheme& scheme) {
    return &scheme == &USScheme() ? "U.S." : "Metric";
}

std::string UnknownSchemeMessage(std::string_view name) {
    std::string message = "unknown unit scheme \"";
    // The name passes through PrintableText, so control characters cannot break the message's line
    // and a long name is cut at 80 characters.
    return message.append(PrintableText(name)).append("\" (use metric or U.S.)");
}
