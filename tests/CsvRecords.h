#pragma once

// CSV text read back as the program's own reader takes it.

#include "CsvReader.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A temporary file holding `bytes`, read from its start; the caller closes it.
inline std::FILE* FileOf(const QByteArray& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), file);
    std::rewind(file);
    return file;
}

// A schedule whose reading fails with EIO once `bytes` have been read, as a
// disk or a network file system may.
inline std::FILE* FailingInput(const QByteArray& bytes) {
    struct Input {
        QByteArray bytes;
        qsizetype read = 0;
    };
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        auto* input = static_cast<Input*>(cookie);
        const auto n = std::min(static_cast<qsizetype>(size), input->bytes.size() - input->read);
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        std::memcpy(buffer, input->bytes.constData() + input->read, static_cast<std::size_t>(n));
        input->read += n;
        return n;
    };
    functions.close = [](void* cookie) {
        delete static_cast<Input*>(cookie);
        return 0;
    };
    return fopencookie(new Input{bytes}, "r", functions);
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
