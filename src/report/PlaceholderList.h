#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct ApplicationPoint;
struct ReportData;

inline constexpr std::size_t kPlaceholderCount = 29;

// The placeholders of the report template, in the order they are substituted:
// company details, supply conditions, five figures per case, the model.
inline constexpr std::array<std::string_view, kPlaceholderCount> kPlaceholders{
    "{application}",
    "{engineer}",
    "{companyname}",
    "{companyaddress1}",
    "{companyaddress2}",
    "{contactname}",
    "{phone}",
    "{email}",
    "{date}",
    "{hottemp}",
    "{hotpressure}",
    "{coldtemp}",
    "{coldpressure}",
    "{tempoutmin}",
    "{anglemin}",
    "{fmin}",
    "{dpcoldmin}",
    "{dphotmin}",
    "{tempoutspec}",
    "{anglespec}",
    "{fspec}",
    "{dpcoldspec}",
    "{dphotspec}",
    "{tempoutmax}",
    "{anglemax}",
    "{fmax}",
    "{dpcoldmax}",
    "{dphotmax}",
    "{recommended}",
};

// Filled after all of kPlaceholders, so texts typed into fields cannot inject a chart
// and a chart's own text is never searched for placeholders.
inline constexpr std::string_view kChartPlaceholder = "{chart}";

// The five texts of one case, in placeholder order: outlet temperature, angle,
// actual flow, cold and hot pressure drop, in the units of the named scheme.
std::array<std::string, 5> CaseTexts(const ApplicationPoint& point, std::string_view schemeName);

// The UTF-8 texts that replace kPlaceholders, entry for entry.
// Throws std::invalid_argument when data.points is null.
std::array<std::string, kPlaceholderCount> BuildReplaceList(const ReportData& data);
