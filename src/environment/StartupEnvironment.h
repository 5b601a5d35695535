#pragma once

#include <QByteArray>
#include <QString>

// What the window takes from its surroundings once, at start.
struct StartupEnvironment {
    QString programFolder; // ProgramFolder()
    // Where reports go, as the file system names it (which need not be
    // UTF-8), absolute; empty when reports are off.
    QByteArray tempFolder;
    bool reportsEnabled = false;
};

// Linux desktops rarely set TEMP: where it is unset, reports go to the
// system's folder for temporary files (/tmp where TMPDIR names none that can
// be written); only a TEMP set to nothing is taken as the user switching
// reports off. A relative TEMP is made absolute once, against the working
// folder: the opener and the scripts run in the program folder.
StartupEnvironment ReadStartupEnvironment();
