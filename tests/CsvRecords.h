#pragma once

// CSV text read back as the program's own reader takes it.

#include "CsvReader.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

// A temporary file holding `bytes`, read from its start; the caller closes it.
inline std::FILE* FileOf(const QByteArray& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), file);
    std::rewind(file);
    return file;
}

// Every record. With `detected`, the separator is first told from the first
// line, and handed back there.
inline QList<QStringList> CsvRecords(const QByteArray& bytes, char* detected = nullptr) {
    std::FILE* file = FileOf(bytes);
    CsvReader reader(file);
    if (detected != nullptr)
        *detected = reader.DetectSeparator();
    std::vector<std::string> fields;
    QList<QStringList> records;
    while (reader.Next(fields)) {
        QStringList record;
        for (const std::string& field : fields)
            record << QString::fromStdString(field);
        records << record;
    }
    std::fclose(file);
    return records;
}
