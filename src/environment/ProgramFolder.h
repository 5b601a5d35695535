#pragma once

#include <QString>

// The folder of the running program, ending in '/': where its installation's
// files (template, help page, scripts, module) lie. Needs the application object.
QString ProgramFolder();
