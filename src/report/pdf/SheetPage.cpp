/*
 * Picks the sheet page size, either by default from the system locale's measurement system or by
 * parsing a name the user gave.
 */
#include "SheetPage.h"

#include <QLocale>
#include <QString>

SheetPageSize DefaultSheetPageSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? SheetPageSize::Letter
                                                                              : SheetPageSize::A4;
}

std::optional<SheetPageSize> ParseSheetPageSize(std::string_view name) {
    // Blanks around the name are trimmed first, so " letter " gives Letter; an empty name matches
    // neither size and gives none.
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
    if (text.compare(QStringLiteral("A4"), Qt::CaseInsensitive) == 0)
        return SheetPageSize::A4;
    if (text.compare(QStringLiteral("Letter"), Qt::CaseInsensitive) == 0)
        return SheetPageSize::Letter;
    return std::nullopt;
}
