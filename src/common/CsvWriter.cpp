#include "CsvWriter.h"

void CsvWriter::Field(std::string_view text) {
    if (!first_)
        record_ += ',';
    first_ = false;
    if (text.find_first_of(",\"\r\n") == std::string_view::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' '))) {
        record_ += text;
        return;
    }
    record_ += '"';
    for (const char c : text) {
        if (c == '"')
            record_ += '"';
        record_ += c;
    }
    record_ += '"';
}

std::string& CsvWriter::EndRecord() {
    record_ += '\n';
    first_ = true;
    return record_;
}
