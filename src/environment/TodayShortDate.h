#pragma once

#include <QString>

// Today in the region's short date format: the date a report carries when
// none is given.
QString TodayShortDate();
