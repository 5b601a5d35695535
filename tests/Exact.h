#pragma once

#include <QString>

#include <charconv>

// QCOMPARE compares doubles fuzzily; sizing figures must match to the bit, so
// compare their shortest exact text instead (readable when it fails).
inline QString Exact(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}
