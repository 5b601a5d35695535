#pragma once

#include <QByteArray>

// A schedule with good valves in both schemes and every way a valve can fail,
// some with notes: what the window and tervex-size must show alike.
inline const QByteArray kMixedSchedule =
    "tag,units,flow,hot-temp,cold-pressure,hot-drop,outlet-max,engineer\n"
    "V-1,,100,,,,,\n"
    "V-2,metric,500,,,,,Ann\n"
    "V-3,,133,,,,,\n"          // operating notes
    "V-4,,100,100,,100,100,\n" // water notes with figures
    "V-5,U.S.,26.42,176,58,,,\n"
    "V-6,,,15,,,,\n"        // fails its check
    "V-7,,,,0,,,\n"         // faults
    "V-8,,abc,,,,,\n"       // not a number
    "V-9,,,,17,,,\n"        // out of range
    "V-10,imperial,,,,,,\n" // unknown units
    "V-11,,9000,,,,,\n";    // no suitable valve
