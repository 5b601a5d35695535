/*
 * Reads a template file's raw bytes and normalises its line ends to CR LF for substitution.
 * Reading stops at end of file or at the first zero byte, and anything that is not a regular file
 * is refused.
 */
#include "ReportTemplate.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadTemplateFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that may
    // never come. Only a regular file has an end to read up to.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    // fstat on the open descriptor checks the same file that will be read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        const std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t zero = chunk.find('\0');
        bytes.append(chunk.substr(0, zero));
        // n of zero is end of file; a zero byte also ends reading, and everything after it is
        // dropped.
        if (n == 0 || zero != std::string_view::npos) {
            ::close(fd);
            return bytes;
        }
    }
}

std::string TemplateText(std::string_view bytes) {
    // Trimmed again, so bytes that come from elsewhere also stop at a zero.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string text;
    // Leaves room for an added CR in about one byte in sixteen, plus the final line end.
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            text.append(bytes.substr(i)).append("\r\n");
            break;
        }
        text.append(bytes.substr(i, end - i)).append("\r\n");
        // Steps over both bytes of CR LF but only one of a lone CR or LF; "a\r\rb" gives "a", an
        // empty line, then "b", each ended by CR LF.
        i = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return text;
}
