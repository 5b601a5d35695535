// Reads any bytes as CSV; whatever comes out, written again with quotes where
// needed, must read back as the same records.

#include "CsvReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(const void* data, std::size_t size) {
    Records records;
    if (size == 0)
        return records;
    std::FILE* file = fmemopen(const_cast<void*>(data), size, "rb");
    if (!file)
        std::abort();
    CsvReader reader(file);
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        records.push_back(fields);
        // Every record takes at least one byte; more records than bytes
        // means the reader no longer moves forward.
        if (records.size() > size)
            std::abort();
    }
    std::fclose(file);
    return records;
}

std::string Encode(const Records& records) {
    std::string out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t f = 0; f < records[r].size(); ++f) {
            const std::string& field = records[r][f];
            if (f > 0)
                out += ',';
            // A field that starts like a byte-order mark is quoted too, or the
            // reader would take the first one as the mark.
            const bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                               (r == 0 && f == 0 && !field.empty() && field[0] == '\xEF');
            if (!quote) {
                out += field;
                continue;
            }
            out += '"';
            for (const char c : field) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Records records = ReadAll(data, size);
    const std::string encoded = Encode(records);
    if (ReadAll(encoded.data(), encoded.size()) != records) {
        std::fprintf(stderr, "re-encoded records read back differently:\n%s\n", encoded.c_str());
        std::abort();
    }
    return 0;
}
