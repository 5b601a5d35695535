#include "ScheduleFile.h"

#include "CsvWriter.h"
#include "NumberText.h"

#include <algorithm>
#include <cstring>

std::optional<std::array<bool, kCompanyCount>>
ReadScheduleRecords(std::FILE* in, std::string& error,
                    const std::function<bool(ScheduleRecord& record, std::uint64_t read)>& take) {
    ScheduleReader reader(in);
    if (!reader.Start(error))
        return std::nullopt;
    std::array<bool, kCompanyCount> companyColumns{};
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        companyColumns[i] = reader.Columns().company[i] >= 0;
    ScheduleRecord record;
    while (reader.Next(record)) {
        if (!take(record, reader.Offset()))
            return companyColumns;
    }
    if (!reader.Error().empty()) {
        error = reader.Error();
        return std::nullopt;
    }
    return companyColumns;
}

std::optional<ScheduleFile> ReadScheduleFile(std::FILE* in, std::string& error) {
    ScheduleFile file;
    const auto columns = ReadScheduleRecords(in, error, [&file](ScheduleRecord& record, std::uint64_t) {
        file.rows.push_back(std::move(record.row));
        file.broken.push_back(std::move(record.broken));
        return true;
    });
    if (!columns)
        return std::nullopt;
    file.companyColumns = *columns;
    return file;
}

std::string WithDecimal(std::string_view text, std::string_view from, std::string_view to) {
    std::string converted(text);
    if (from == to || !numbertext::Parse(text, from))
        return converted;
    // A number has at most one separator.
    const auto at = converted.find(from);
    if (at != std::string::npos)
        converted.replace(at, from.size(), to);
    return converted;
}

std::optional<Entry> CellChangedBySaving(const ScheduleRow& row) {
    if (row.decimal == '.')
        return std::nullopt;
    const std::string_view decimal(&row.decimal, 1);
    for (const EntrySpec& spec : kEntries) {
        const std::string& text = row.entries[Index(spec.entry)];
        const std::optional<double> before = numbertext::Parse(text, decimal);
        const std::optional<double> after = numbertext::Parse(WithDecimal(text, decimal, "."), ".");
        if (before.has_value() != after.has_value() || (before && *before != *after))
            return spec.entry;
    }
    return std::nullopt;
}

std::array<bool, kCompanyCount> WrittenCompanyColumns(const ScheduleFile& file) {
    std::array<bool, kCompanyCount> company = file.companyColumns;
    for (const ScheduleRow& row : file.rows) {
        for (std::size_t i = 0; i < kCompanyCount; ++i)
            company[i] = company[i] || !row.company[i].empty();
    }
    return company;
}

std::size_t WrittenWidth(const ScheduleFile& file) {
    const std::array<bool, kCompanyCount> company = WrittenCompanyColumns(file);
    return 2 + kEntryCount + static_cast<std::size_t>(std::count(company.begin(), company.end(), true));
}

std::string ScheduleFileText(const ScheduleFile& file) {
    const std::array<bool, kCompanyCount> company = WrittenCompanyColumns(file);

    CsvWriter csv;
    csv.Field("tag");
    csv.Field("units");
    for (const EntrySpec& spec : kEntries)
        csv.Field(spec.option);
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        if (company[i])
            csv.Field(kCompanyFields[i].option);
    }
    std::string text = csv.EndRecord();
    for (const ScheduleRow& row : file.rows) {
        csv.Clear();
        csv.Field(row.tag);
        csv.Field(row.units);
        const std::string_view decimal(&row.decimal, 1);
        for (const std::string& entry : row.entries)
            csv.Field(WithDecimal(entry, decimal, "."));
        for (std::size_t i = 0; i < kCompanyCount; ++i) {
            if (company[i])
                csv.Field(row.company[i]);
        }
        for (const std::string& cell : row.extra)
            csv.Field(cell);
        text += csv.EndRecord();
    }
    return text;
}
