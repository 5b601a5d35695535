/*
 * Keeps the program's path up to and including its last slash.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

QString ProgramFolder() {
    const QString programPath = QCoreApplication::applicationFilePath();
    return programPath.left(programPath.lastIndexOf(u'/') + 1);
}
