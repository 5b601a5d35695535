/*
 * Backs Spool with an unlinked temporary file and keeps only its first failure. Once error_ is
 * set, each later put or get does nothing, so a caller can write or read a whole run and check
 * Error() once.
 */
#include "Spool.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// In $TMPDIR where it is set, as other programs put their temporary files;
// unlinked at once, so that nothing is left behind whatever ends the run.
std::FILE* TemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = (folder != nullptr && *folder != '\0' ? folder : "/tmp");
    name += "/tervex-size-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return nullptr;
    ::unlink(name.c_str());
    // "w+b" allows the writes and the read-back after Rewind. If fdopen fails, the descriptor is
    // closed here, since no FILE owns it.
    std::FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace

Spool::Spool() {
    errno = 0;
    file_ = TemporaryFile();
    if (file_ == nullptr)
        Fail("cannot create a temporary file");
}

Spool::~Spool() {
    if (file_ != nullptr)
        std::fclose(file_);
}

// Only the first reason is kept, so a read that fails after a failed write still reports the
// write.
void Spool::Fail(const char* what) {
    if (error_.empty())
        error_ = errno != 0 ? std::string(what) + ": " + std::strerror(errno) : what;
}

void Spool::PutBytes(const void* data, std::size_t size) {
    if (!error_.empty())
        return;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size)
        Fail("a write to a temporary file failed");
}

void Spool::PutText(std::string_view text) {
    // Text is framed by its length as a 64-bit count, so GetText knows how many bytes follow:
    // "abc" goes in as 8 bytes holding 3, then 3 bytes.
    Put(static_cast<std::uint64_t>(text.size()));
    PutBytes(text.data(), text.size());
}

bool Spool::Rewind() {
    if (error_.empty()) {
        errno = 0;
        // fflush pushes buffered writes out before the seek, so a write error still in the buffer
        // surfaces here.
        if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
            Fail("a write to a temporary file failed");
    }
    return error_.empty();
}

void Spool::GetBytes(void* data, std::size_t size) {
    if (!error_.empty())
        return;
    errno = 0;
    if (std::fread(data, 1, size, file_) != size)
        Fail("a temporary file ended early");
}

std::string Spool::GetText() {
    // If reading the length fails, size is 0 from Get's value-initialisation, and the early return
    // skips the text.
    const auto size = Get<std::uint64_t>();
    std::string text;
    if (!error_.empty())
        return text;
    text.resize(static_cast<std::size_t>(size));
    GetBytes(text.data(), text.size());
    return text;
}
