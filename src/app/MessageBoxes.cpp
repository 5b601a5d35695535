/*
 * Turns messages into the wording the boxes show: an error gets a closing full stop, and a file or
 * address that no program could open gets a sentence telling the user to open it by hand.
 */
#include "MessageBoxes.h"

#include <QDir>

QString ErrorBoxText(const QString& message) {
    // The check compares code units: "Disk full" ends in 'l', which sorts after '.', and becomes
    // "Disk full."; "Done!" ends in '!', which sorts before it, and stays as it is. An empty
    // message is returned unchanged.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString UnopenedText(Unopened what, const QString& target) {
    switch (what) {
    case Unopened::Report:
        return QStringLiteral(
                   "The report has been written to\n%1\nNo program was found to open it; please open "
                   "the file by hand.")
            .arg(QDir::toNativeSeparators(target));
    case Unopened::HelpPage:
        return QStringLiteral("No program was found to open the help page\n%1\nPlease open the file by hand.")
            .arg(QDir::toNativeSeparators(target));
    // A web address keeps its own slashes; only the two file cases get the platform's separators.
    case Unopened::WebSite:
        return QStringLiteral("No program was found to open the web site\n%1\nPlease visit it with your web "
                              "browser.")
            .arg(target);
    }
    // Reached only for a value outside the three cases, and then the target alone is the text.
    return target;
}
