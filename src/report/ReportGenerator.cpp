/*
 * Fills a report template and writes the result. Each placeholder is paired with its text from the
 * model, and the chart placeholder with the rendered chart, all converted to Windows-1252. The
 * template is read, its line ends are normalised, the substitutions run in order, and the result
 * replaces the output file. Both failures throw ReportError naming only the file.
 */
#include "ReportGenerator.h"

#include "PlaceholderList.h"
#include "PrintableText.h"
#include "ReplaceFile.h"
#include "ReportModel.h"
#include "ReportTemplate.h"
#include "Substitute.h"
#include "Windows1252.h"

#include <vector>

void GenerateReport(const std::string& templatePath, const std::string& outputPath,
                    const ReportModel& model) {
    const std::array<std::string, kPlaceholderCount> replacements = PlaceholderTexts(model);
    std::vector<Substitution> substitutions;
    // One slot per placeholder plus one for the chart, so the vector never regrows.
    substitutions.reserve(kPlaceholderCount + 1);
    for (std::size_t i = 0; i < kPlaceholderCount; ++i)
        substitutions.push_back({kPlaceholders[i], ToWindows1252(replacements[i])});
    // The notes go with the chart, so the report carries them too.
    ChartFigure chart = model.chart;
    // model is const, so the notes go onto a copy and model.chart itself stays without them.
    AppendNotes(chart, model.notes);
    substitutions.push_back({kChartPlaceholder, ToWindows1252(RenderSvg(chart))});

    const std::optional<std::string> bytes = ReadTemplateFile(templatePath);
    if (!bytes)
        throw ReportError("Cannot open file " + PrintablePath(templatePath));
    // TemplateText ends every line with CR LF before any placeholder is replaced.
    std::string report = Substitute(TemplateText(*bytes), substitutions);
    // Adds one more CR LF after a last line that TemplateText already ended.
    report += "\r\n";
    std::string why; // the message names the file only
    if (!ReplaceFile(outputPath, report, why))
        throw ReportError("Cannot create file " + PrintablePath(outputPath));
}
