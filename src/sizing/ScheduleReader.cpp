#include "ScheduleReader.h"

#include <cstring>

ScheduleReader::ScheduleReader(std::FILE* in) : csv_(in) {}

bool ScheduleReader::Start(std::string& error) {
    columns_ = ReadScheduleStart(csv_, error);
    if (csv_.ReadError() != 0) {
        error = std::strerror(csv_.ReadError());
        columns_.reset();
    }
    return columns_.has_value();
}

bool ScheduleReader::Next(ScheduleRecord& record) {
    while (csv_.Next(fields_)) {
        if (csv_.ReadError() != 0)
            return false;
        if (IsBlankRecord(fields_, csv_.Malformed()))
            continue;
        ++valves_;
        record.line = csv_.Line();
        record.broken = ReadScheduleRecord(fields_, csv_.Malformed(), *columns_, record.row);
        record.row.tag = ScheduleTag(fields_, *columns_, valves_);
        return true;
    }
    return false;
}
