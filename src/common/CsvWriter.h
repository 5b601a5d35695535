#pragma once

#include <string>
#include <string_view>

// Appends one comma-separated record, quoting only the fields that need it.
class CsvWriter {
public:
    void Field(std::string_view text);
    // Ends the record with a line feed and hands back the text to write.
    std::string& EndRecord();
    void Clear() { record_.clear(), first_ = true; }

private:
    std::string record_;
    bool first_ = true;
};
