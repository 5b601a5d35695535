#pragma once

#include "Entries.h"
#include "ReportModel.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class unitscheme;

inline constexpr int kExitFailed = 1; // checks failed, arithmetic fault, no model, report not written
inline constexpr int kExitUsage = 2;  // bad command line, bad number, unreadable schedule, failed output

// The options a front end was given, by name without dashes: the last value
// of each, and the arguments that are no option.
struct GivenOptions {
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> positional;

    bool IsSet(std::string_view name) const { return values.find(name) != values.end(); }
    // The value given, else the option's default.
    std::string Value(std::string_view name) const;
};

// What a front end knows of its surroundings that the checks need.
struct RequestSurroundings {
    std::function<std::string(const std::string&)> absolutePath;
    std::string templatePath; // the report template beside the program
    std::string picturePath;  // the report's picture beside the program
    std::string today;        // the date of a report that names none
};

// What the command line asks for, checked for form; the numbers are read when
// the case is sized.
struct SizeRequest {
    const unitscheme* scheme = nullptr;
    bool json = false;
    bool listing = false;
    bool compare = false; // the models compared, in the readable output
    std::array<std::optional<std::string>, kEntryCount> entries; // text given for each entry
    std::optional<std::string> reportPath;                       // absolute
    std::string templatePath;                                    // absolute
    std::string picturePath;                                     // the report's picture, beside the program
    CompanyTexts company;                                        // the date defaults to today
    std::optional<std::string> schedulePath;                     // "-": standard input
    std::string outputPath;                                      // empty (not given) or "-": standard output
    std::optional<std::string> reportDir;                        // absolute
    std::optional<std::string> pdfPath;                          // absolute
    std::optional<std::string> pdfDir;                           // absolute
};

// The options could not be taken, and why.
struct UsageError {
    std::string message;
    bool json = false; // --json was given, so the error goes out as JSON too
};

// The checks every front end applies, in the order tervex-size applies them,
// with its words: the names of files, the unit scheme, entries beside a
// schedule, options that would do nothing.
std::variant<SizeRequest, UsageError> CheckSizeRequest(const GivenOptions& given,
                                                       const RequestSurroundings& surroundings);
