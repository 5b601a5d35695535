#pragma once

#include <QByteArray>

// A schedule of `rows` ordinary valves, every column of the sizing filled and
// each tag its own: what a long schedule from a plant's valve list holds.
inline QByteArray LongSchedule(int rows) {
    QByteArray csv =
        "tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,outlet-min,"
        "outlet-normal,outlet-max\n";
    for (int i = 0; i < rows; ++i) {
        const int cold = 10 + i % 7;
        const int hot = 70 + i % 11;
        csv += "TCV-" + QByteArray::number(i) + ",Metric," + QByteArray::number(3 + i % 5) + ',' +
               QByteArray::number(cold) + ",35," + QByteArray::number(4 + i % 3) + ',' +
               QByteArray::number(hot) + ",30," + QByteArray::number(10 + i % 800 * 10) + ".0," +
               QByteArray::number(cold + 20) + ',' + QByteArray::number(cold + 30) + ',' +
               QByteArray::number(hot - 10) + '\n';
    }
    return csv;
}
