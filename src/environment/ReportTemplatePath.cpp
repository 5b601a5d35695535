/*
 * Appends fixed relative names to the program folder, whose trailing slash separates them.
 */
#include "ReportTemplatePath.h"

#include "ProgramFolder.h"

QString ReportTemplatePath() {
    return ProgramFolder() + QStringLiteral("reporttemplate.htm");
}

QString ReportPicturePath() {
    return ProgramFolder() + QStringLiteral("images/schematic.jpg");
}
