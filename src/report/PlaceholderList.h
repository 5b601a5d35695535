#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct ReportModel;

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

// The UTF-8 texts that replace kPlaceholders, entry for entry.
std::array<std::string, kPlaceholderCount> PlaceholderTexts(const ReportModel& model);
