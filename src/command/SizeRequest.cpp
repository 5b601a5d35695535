/*
 * Checks a size command line for form and fills a SizeRequest, returning a UsageError at the first
 * problem found. GivenOptions::Value falls back to the option table's defaults, so every read
 * yields a value even for options not given, while IsSet tells given options from defaulted ones.
 * Paths are made absolute through the surroundings' absolutePath, and the template, picture and
 * date default from the surroundings.
 */
#include "SizeRequest.h"

#include "OptionTable.h"
#include "PrintableText.h"
#include "UnitScheme.h"

// A given value wins even when empty; otherwise the option's table default is used, and an empty
// string for a name the table lacks.
std::string GivenOptions::Value(std::string_view name) const {
    if (const auto found = values.find(name); found != values.end())
        return found->second;
    const OptionRow* item = FindSizeOption(name);
    return item != nullptr ? item->defaultValue : std::string();
}

std::variant<SizeRequest, UsageError> CheckSizeRequest(const GivenOptions& given,
                                                       const RequestSurroundings& surroundings) {
    SizeRequest request;
    // The three flags are read before any check, so the usage errors below already know whether to
    // go out as JSON.
    request.json = given.IsSet("json");
    request.listing = given.IsSet("listing");
    request.compare = given.IsSet("compare");
    const auto usage = [&request](std::string message) {
        return UsageError{std::move(message), request.json};
    };
    if (!given.positional.empty())
        return usage("unexpected argument \"" + PrintableText(given.positional.front()) + "\" (see --help)");
    const std::pair<const char*, const char*> named[] = {
        {"report", "file"}, {"template", "file"},     {"schedule", "file"},  {"output", "file"},
        {"pdf", "file"},    {"report-dir", "folder"}, {"pdf-dir", "folder"},
    };
    // Only options actually given are checked, so an empty default of an option not given is no
    // error.
    for (const auto& [option, what] : named) {
        if (given.IsSet(option) && given.Value(option).empty())
            return usage("--" + std::string(option) + ": the " + what + " name is missing");
    }
    const std::string unitsName = given.Value("units");
    request.scheme = ResolveScheme(unitsName);
    if (request.scheme == nullptr)
        return usage("--units: " + UnknownSchemeMessage(unitsName));

    // Entries keep only text that was actually given; the others stay empty optionals, which the
    // schedule check below relies on.
    for (const EntrySpec& item : kEntries) {
        if (given.IsSet(item.option))
            request.entries[Index(item.entry)] = given.Value(item.option);
    }
    if (given.IsSet("schedule")) {
        request.schedulePath = given.Value("schedule");
        // With a schedule, every entry comes from the schedule's columns. The refusal names the
        // first entry, in kEntries order, that was also given on the command line.
        for (const EntrySpec& item : kEntries) {
            if (request.entries[Index(item.entry)]) {
                return usage("--" + std::string(item.option) +
                             " cannot be combined with --schedule: give it as a column of the schedule");
            }
        }
    }

    if (given.IsSet("report"))
        request.reportPath = surroundings.absolutePath(given.Value("report"));
    // The template is made absolute whether it was given or taken from the surroundings.
    request.templatePath = surroundings.absolutePath(given.IsSet("template") ? given.Value("template")
                                                                             : surroundings.templatePath);
    request.picturePath = surroundings.picturePath;
    // Company texts take the given values or the table defaults. Only the date falls back to today
    // when not given, so an explicitly empty date stays empty.
    for (const CompanySpec& item : kCompanyFields)
        request.company[static_cast<std::size_t>(item.company)] = given.Value(item.option);
    if (!given.IsSet("date"))
        request.company[static_cast<std::size_t>(Company::Date)] = surroundings.today;
    // outputPath is kept as given, not made absolute, so "-" still names standard output.
    request.outputPath = given.Value("output");
    if (given.IsSet("report-dir"))
        request.reportDir = surroundings.absolutePath(given.Value("report-dir"));
    // An option that would do nothing is refused, not silently dropped.
    if (!request.schedulePath) {
        if (given.IsSet("output"))
            return usage("--output needs --schedule (one case is printed to standard output)");
        if (request.reportDir)
            return usage("--report-dir needs --schedule (for one case: --report FILE)");
    } else if (request.reportPath) {
        return usage("--report cannot be combined with --schedule: use --report-dir FOLDER");
    }

    // The pdf path is made absolute as given, with no schedule check; only --pdf-dir requires
    // --schedule.
    if (given.IsSet("pdf"))
        request.pdfPath = surroundings.absolutePath(given.Value("pdf"));
    if (given.IsSet("pdf-dir")) {
        if (!request.schedulePath)
            return usage("--pdf-dir needs --schedule (for one case: --pdf FILE)");
        request.pdfDir = surroundings.absolutePath(given.Value("pdf-dir"));
    }
    return request;
}
