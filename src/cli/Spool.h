#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

// A temporary file that a long run writes its records to and then reads back
// from the start, in the same order, so that they need not stand in memory.
// Plain values go in as their bytes: the file is read back by the same
// process, pointers to static tables included. The file is gone once the
// spool is.
class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void PutText(std::string_view text);
    template <typename T> void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof value);
    }
    // From writing to reading, at the start; false when a write failed.
    bool Rewind();
    std::string GetText();
    template <typename T> T Get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        GetBytes(&value, sizeof value);
        return value;
    }
    // Why the spool failed ("a write to a temporary file failed: No space
    // left on device"); empty while it has not.
    const std::string& Error() const { return error_; }

private:
    void PutBytes(const void* data, std::size_t size);
    void GetBytes(void* data, std::size_t size);
    void Fail(const char* what);

    std::FILE* file_ = nullptr;
    std::string error_;
};
