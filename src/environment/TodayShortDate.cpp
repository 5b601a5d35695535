/*
 * Formats the current date in the system locale's short format.
 */
#include "TodayShortDate.h"

#include <QDate>
#include <QLocale>

QString TodayShortDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
