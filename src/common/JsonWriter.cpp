#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (needComma_)
        out_ += ", ";
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    out_ += '"';
    for (const char c : value) {
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
    }
    out_ += '"';
    needComma_ = true;
}

void JsonWriter::Number(double value) {
    Separate();
    if (!std::isfinite(value)) {
        out_ += "null"; // JSON has no infinities; the engine never publishes one
    } else {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }
    needComma_ = true;
}

void JsonWriter::Integer(long long value) {
    Separate();
    out_ += std::to_string(value);
    needComma_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    needComma_ = true;
}
