#include "CsvWriter.h"

void CsvWriter::Field(std::string_view text) {
    if (!first_)
        record_ += ',';
    first_ = false;
    bool plain = text.empty() || (text.front() != ' ' && text.back() != ' ');
    for (std::size_t i = 0; plain && i < text.size(); ++i) {
        const char c = text[i];
        plain = c != ',' && c != '"' && c != '\r' && c != '\n';
    }
    if (plain) {
        record_ += text;
        return;
    }
    record_ += '"';
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
        record_.append(text.substr(0, quote + 1)).append(1, '"');
        text.remove_prefix(quote + 1);
    }
    record_.append(text).append(1, '"');
}

std::string& CsvWriter::EndRecord() {
    record_ += '\n';
    first_ = true;
    return record_;
}
