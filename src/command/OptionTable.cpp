/*
 * Builds, once, the table of tervex-size's options that its help is printed from and that other
 * front ends check names against. Fixed switches come first, then one row per sizing entry, then
 * the report, company, schedule and PDF options. Entry rows take their help from kEntries and add
 * the default in metric display units. FindSizeOption looks a name up in that table.
 */
#include "OptionTable.h"

#include "CompanyFields.h"
#include "EUnit.h"
#include "EValue.h"
#include "Entries.h"
#include "NumberText.h"
#include "UnitScheme.h"

const std::string_view kSizeDescription =
    "Sizes a three-port temperature control valve that mixes a hot and a cold supply and recommends "
    "the smallest suitable Tervex model. Numbers are in the display units of the chosen scheme "
    "(drops in %), written with the regional decimal separator; an option left out takes the "
    "window's default, given with each option in metric units.\n"
    "With --report, also writes the HTML report of the sized case, as the window's \"Generate Report\" "
    "does, in the chosen units; it needs a recommended model.";

namespace {

// "Cold supply pressure at the valve. Default: 4 bar."
std::string EntryHelp(const EntrySpec& item) {
    // An EValue of the entry's dimension, set to the metric scheme, supplies the unit name printed
    // after the default.
    EValue shown;
    shown.SetValueType(item.dimension);
    shown.SetUnitScheme(MetricScheme());
    std::string help(item.help);
    // The default is parsed with '.' as kEntries writes it, and printed back with '.', so help
    // reads the same under any regional separator. Each defaultText must parse, because the result
    // is dereferenced.
    help.append(" Default: ").append(numbertext::Format15(*numbertext::Parse(item.defaultText, "."), "."));
    help.append(" ").append(shown.Unit()->name).append(".");
    return help;
}

std::vector<OptionRow> MakeTable() {
    // Each row gives the name, value name, help and default value. The "units" row defaults to
    // "metric", so a missing --units still yields a scheme.
    std::vector<OptionRow> table{
        {"units", "name", "Unit scheme: metric (default) or U.S.", "metric"},
        {"json", "", "Print the result as JSON.", ""},
        {"listing", "", "Also print the case-analysis listing of the run.", ""},
        {"compare", "",
         "Also print every model against the case: the Kv each port needs and offers, the "
         "margin and the actual flow (the JSON output always has them, as \"models\").",
         ""},
    };
    // Entry options follow the order of kEntries, each taking "X" as its value name and touching
    // no files.
    for (const EntrySpec& item : kEntries)
        table.push_back({std::string(item.option), "X", EntryHelp(item), ""});
    // The trailing true marks touchesFiles: the option names a file or folder, or concerns PDF
    // drawing.
    table.push_back({"report", "file", "Write the report of the sized case to this file.", "", true});
    table.push_back(
        {"template", "file", "Report template (default: reporttemplate.htm beside this program).", "", true});
    for (const CompanySpec& item : kCompanyFields)
        table.push_back({std::string(item.option), "text", std::string(item.help), ""});
    table.push_back(
        {"schedule", "file",
         "Size every valve of a CSV schedule (a header row; columns tag, units and the option names "
         "above, e.g. cold-pressure; a missing column or empty cell takes the default; numbers with a "
         "decimal point, or a decimal comma where ';' separates the fields; company columns such as "
         "engineer give the valve's own report texts; other columns are passed through after the "
         "units) and write one result row per valve. Exit code "
         "0 when every row sized, 1 when a row failed, 2 when the file cannot be read or the results "
         "cannot be written.",
         "", true});
    table.push_back({"output", "file",
                     "With --schedule: write the results to this file, which is replaced only once every row "
                     "has been read.",
                     "", true});
    table.push_back({"report-dir", "folder",
                     "With --schedule: write one report per recommended valve into this folder (<tag>.htm).",
                     "", true});
    table.push_back({"pdf", "file",
                     "Write the data sheet of the sized case to this PDF file; it needs a recommended model. "
                     "With --schedule: one document, a summary of every valve and then a page per "
                     "recommended valve.",
                     "", true});
    table.push_back(
        {"pdf-dir", "folder",
         "With --schedule: write one data sheet per recommended valve into this folder (<tag>.pdf).", "",
         true});
    table.push_back({"page-size", "name",
                     "Paper of the PDF files: A4 or Letter (default: Letter where the regional settings use "
                     "U.S. measures, else A4).",
                     "", true});
    return table;
}

} // namespace

const std::vector<OptionRow>& SizeOptionTable() {
    // A function-local static builds the table on first use, after kEntries and kCompanyFields are
    // initialised, and only once even across threads.
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

const OptionRow* FindSizeOption(std::string_view name) {
    // A linear search by name without dashes. It returns the first matching row, or nullptr for an
    // unknown name.
    for (const OptionRow& item : SizeOptionTable()) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}
