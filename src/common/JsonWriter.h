#pragma once

#include <string>
#include <string_view>

// A minimal JSON writer that keeps keys in the order they are written and
// gives numbers their shortest exact (round-trip) form. Its output is valid
// UTF-8 whatever bytes a string holds: each malformed byte becomes U+FFFD.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);
    void Integer(long long value);
    void Bool(bool value);
    void Null();

    const std::string& Str() const { return out_; }

private:
    void Separate();

    std::string out_;
    bool needComma_ = false;
    bool afterKey_ = false;
};
