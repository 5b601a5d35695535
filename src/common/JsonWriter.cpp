/*
 * Builds JSON text into one growing string as callers emit tokens in document order. Every value
 * writer and Begin call first runs Separate, which adds ", " between siblings. Begin calls clear
 * the comma flag so a container's first member gets none, while End calls and scalar writers set
 * it. Key writes a quoted string plus ": " and marks that a value follows. Nesting is not checked:
 * callers must pair Begin with End and follow each Key with exactly one value.
 */
#include "JsonWriter.h"

#include "FloatChars.h"
#include "Utf8.h"

#include <cmath>
#include <cstdio>

// afterKey_ wins over needComma_: the String inside Key left needComma_ set, yet the value after a
// key must get no comma.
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
    while (!value.empty()) {
        // Plain ASCII needs no escape and no decoding: copied a run at a time.
        std::size_t plain = 0;
        // The run stops at control characters, DEL, quote, backslash and any byte of 0x80 or
        // above.
        while (plain < value.size() && value[plain] >= 0x20 && value[plain] < 0x7F && value[plain] != '"' &&
               value[plain] != '\\')
            ++plain;
        if (plain > 0) {
            out_.append(value.substr(0, plain));
            value.remove_prefix(plain);
            continue;
        }
        const Utf8Char c = DecodeUtf8(value);
        // A zero length is handled as one bad byte: it is replaced and skipped, so the loop always
        // advances.
        if (c.length == 0) {
            // JSON is UTF-8 through and through; a stray byte must not make it unreadable.
            out_ += kReplacementUtf8;
            value.remove_prefix(1);
            continue;
        }
        switch (c.codePoint) {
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
            if (c.codePoint < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c.codePoint));
                out_ += escaped;
            } else {
                out_.append(value.substr(0, c.length));
            }
        }
        value.remove_prefix(c.length);
    }
    out_ += '"';
    needComma_ = true;
}

void JsonWriter::Number(double value) {
    Separate();
    if (!std::isfinite(value)) {
        out_ += "null"; // JSON has no infinities; the engine never publishes one
    } else {
        // Since -0 == 0, only negative zero changes here.
        if (value == 0)
            value = 0; // "-0" reads as a mistake to people and as an oddity to scripts
        char buffer[32];
        // The shortest round-trip text of a double is at most 24 characters, so 32 bytes always
        // suffice.
        const auto result = floatchars::ToChars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }
    needComma_ = true;
}

void JsonWriter::Integer(long long value) {
    Separate();
    out_ += std::to_string(value);
    needComma_ = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    needComma_ = true;
}
