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

// A schedule as a spreadsheet in a comma-decimal region saves it: a
// byte-order mark, ';' and decimal commas, CR LF, the columns in the user's
// order and columns of the user's own (remarks with the separator, a comma
// and a line break in them, an order number).
inline const QByteArray kOwnColumnsSchedule = "\xEF\xBB\xBF"
                                              "remarks;flow;tag;units;order no;cold-pressure;engineer\r\n"
                                              "\"bolt; cover\";2,5E2;V-1;;4711;3,25;Ann\r\n"
                                              ";133;V-2;metric;;;\r\n"
                                              "Lötzinn, 2 Stück;26,42;V-3;U.S.;4712;58;\r\n"
                                              "\"line one\r\nline two\";abc;V-4;;;;\r\n";
