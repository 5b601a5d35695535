/*
 * Picks a starting folder for file dialogs and turns any text into a file name by replacing
 * characters one by one, then truncating and trimming.
 */
#include "DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString ProposedFileName(const QString& text, const QString& fallback) {
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c.category() == QChar::Other_Control || kRefused.contains(c) ? QChar(u'_') : c;
    // Whole characters only: a surrogate pair is not cut in two.
    if (name.size() > 100)
        name.truncate(name.at(99).isHighSurrogate() ? 99 : 100);
    // Trimming runs after truncation, so a cut that ends on a dot or blank is trimmed too; text
    // such as ".." trims to nothing and gives the fallback.
    while (!name.isEmpty() && (name.front() == u'.' || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}
