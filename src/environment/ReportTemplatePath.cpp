#include "ReportTemplatePath.h"

#include "ProgramFolder.h"

QString ReportTemplatePath() {
    return ProgramFolder() + QStringLiteral("reporttemplate.htm");
}
