#pragma once

// Reads PDF files through the tools a user would reach for (poppler-utils).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// What the tool printed, or none when it could not run or failed.
inline std::optional<QString> PdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfText(const QString& path, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return PdfTool(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-")).value_or(QString());
}

// A field of pdfinfo, e.g. "Pages" or "Page size".
inline QString PdfInfo(const QString& path, const QString& field) {
    const QString info = PdfTool(QStringLiteral("pdfinfo"), {path}).value_or(QString());
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(field) +
                                      QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The rows of `pdfimages -list` (no header), and of `pdffonts` with their
// "emb" column.
inline std::optional<int> PdfImageCount(const QString& path) {
    const auto list = PdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!list)
        return std::nullopt;
    return static_cast<int>(list->split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

inline QStringList PdfFontsNotEmbedded(const QString& path) {
    const QStringList lines = PdfTool(QStringLiteral("pdffonts"), {path}).value_or(QString()).split(u'\n');
    QStringList missing;
    const int emb = lines.isEmpty() ? -1 : static_cast<int>(lines[0].indexOf(QStringLiteral("emb")));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty() && lines[i].mid(emb, 3) != QStringLiteral("yes"))
            missing << lines[i];
    }
    return missing;
}

inline int PdfFontCount(const QString& path) {
    return static_cast<int>(PdfTool(QStringLiteral("pdffonts"), {path})
                                .value_or(QString())
                                .split(u'\n', Qt::SkipEmptyParts)
                                .size()) -
           2;
}

// The line of `text` that starts with `label` (after blanks) holds `figures`
// in this order, left to right; empty when it does, else what went wrong.
inline QString FiguresInOrder(const QString& text, const QString& label, const QStringList& figures) {
    for (const QString& line : text.split(u'\n')) {
        if (!line.trimmed().startsWith(label))
            continue;
        qsizetype at = line.indexOf(label) + label.size();
        for (const QString& figure : figures) {
            const qsizetype found = line.indexOf(figure, at);
            if (found < 0)
                return QStringLiteral("\"%1\" not after column %2 in: %3").arg(figure).arg(at).arg(line);
            at = found + figure.size();
        }
        return {};
    }
    return QStringLiteral("no line starts with \"%1\"").arg(label);
}
