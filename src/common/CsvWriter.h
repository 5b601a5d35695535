#pragma once

#include <string>
#include <string_view>

// Appends one record of separated fields (commas unless told otherwise),
// quoting only the fields that need it.
class CsvWriter {
public:
    explicit CsvWriter(char separator = ',') : separator_(separator) {}

    // `alsoQuote`: a character besides the separator that makes a field quoted.
    void Field(std::string_view text, char alsoQuote = '"');
    // Ends the record with a line feed, or `end`, and hands back the text to write.
    std::string& EndRecord(std::string_view end = "\n");
    void Clear() { record_.clear(), first_ = true; }

private:
    std::string record_;
    char separator_;
    bool first_ = true;
};
