#pragma once

#include "CsvReader.h"
#include "Schedule.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One valve record of a schedule as read.
struct ScheduleRecord {
    long line = 0; // where the record starts in the file
    // Its cells; the tag is its tag cell, or "row n" for the nth valve when it has none.
    ScheduleRow row;
    // Why the record could not be read as it stands (a quote not closed, a
    // number of fields other than the header's); empty when it could.
    std::string broken;

    bool Readable() const { return broken.empty(); }
};

// Reads a schedule valve by valve, for every front end alike: the header row
// first, then one record a valve, blank lines skipped. Only the current
// record is held in memory.
class ScheduleReader {
public:
    explicit ScheduleReader(std::FILE* in);

    // Takes the separator from the first line and the columns from the header
    // row. False, with the reason in `error` (the system's for a read that
    // failed), when the file has no header row that can be used.
    bool Start(std::string& error);
    const ScheduleColumns& Columns() const { return *columns_; }
    char Separator() const { return csv_.Separator(); }
    bool ByteOrderMark() const { return csv_.ByteOrderMark(); }
    // What ended the header row ("\r\n", "\n", "\r"; empty at the end of the file).
    std::string_view HeaderEnd() const { return headerEnd_; }
    // What ended the last record read, empty at the end of the file: whether
    // the file's last line has an end.
    std::string_view RecordEnd() const { return csv_.RecordEnd(); }

    // The next valve. False at the end of the file, and where the file
    // cannot be read on (Error() then says why): the record it was in is torn.
    bool Next(ScheduleRecord& record);
    // Why the file stopped before its end: a read that failed (the system's
    // reason), or a record too long to be a valve's; empty when neither.
    std::string Error() const;
    // How far into the file the reading is, in bytes.
    std::uint64_t Offset() const { return csv_.Offset(); }

private:
    CsvReader csv_;
    std::optional<ScheduleColumns> columns_;
    std::vector<std::string> fields_;
    std::string_view headerEnd_;
    long valves_ = 0;
};
