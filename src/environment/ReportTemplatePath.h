#pragma once

#include <QString>

// The report template installed beside the program, which both the window and
// tervex-size (unless told otherwise) fill.
QString ReportTemplatePath();
// The picture the template shows, beside the program too.
QString ReportPicturePath();
