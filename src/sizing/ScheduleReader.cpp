/*
 * Reads a schedule through a CsvReader. Start takes the separator and header columns once, then
 * each Next fills one valve record. Next dereferences the columns, so it needs a successful Start
 * first.
 */
#include "ScheduleReader.h"

#include <cstring>

ScheduleReader::ScheduleReader(std::FILE* in) : csv_(in) {}

bool ScheduleReader::Start(std::string& error) {
    columns_ = ReadScheduleStart(csv_, error);
    headerEnd_ = csv_.RecordEnd();
    // A failed read or an overlong header overrides any columns read, so Start then fails with
    // that reason.
    if (!Error().empty()) {
        error = Error();
        columns_.reset();
    }
    return columns_.has_value();
}

std::string ScheduleReader::Error() const {
    if (csv_.ReadError() != 0)
        return std::strerror(csv_.ReadError());
    if (csv_.TooLong()) {
        return LinePrefix(csv_.Line()) + "a record longer than " +
               std::to_string(CsvReader::kMaxRecordBytes >> 20) + " MB: this is no schedule";
    }
    return {};
}

bool ScheduleReader::Next(ScheduleRecord& record) {
    while (csv_.Next(fields_)) {
        if (csv_.ReadError() != 0)
            return false;
        if (IsBlankRecord(fields_, csv_.Malformed()))
            continue;
        // The count comes after blank records are skipped, so the nth valve's default tag counts
        // valves only.
        ++valves_;
        record.line = csv_.Line();
        record.broken = ReadScheduleRecord(fields_, csv_.Malformed(), *columns_, record.row);
        record.row.tag = ScheduleTag(fields_, *columns_, valves_);
        return true;
    }
    return false;
}
