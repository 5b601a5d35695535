#include "ReportWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

struct TempFile {
    int fd = -1;
    std::string path;
    int error = 0; // errno when there is no file
};

// Like mkstemp, but with the permissions any newly created document gets
// (0666 less the umask) rather than 0600, so the report opens like a file
// saved by hand.
TempFile CreateTempBeside(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    const std::string stem = (folder / name).string();

    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = stem;
        for (int i = 0; i < 8; ++i)
            path += kLetters[pick(random)];
        // O_EXCL also refuses a symbolic link planted at the name.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {fd, std::move(path), 0};
        if (errno != EEXIST)
            return {-1, {}, errno};
    }
    return {-1, {}, EEXIST};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Without this a crash soon after the rename can leave an empty report
    // where the earlier one was.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

} // namespace

bool WriteReportFile(const std::string& path, std::string_view bytes) {
    std::string error;
    return WriteReportFile(path, bytes, error);
}

bool WriteReportFile(const std::string& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path target(path);
    if (!target.has_filename()) {
        error = std::strerror(EISDIR);
        return false;
    }
    TempFile temp = CreateTempBeside(target);
    if (temp.fd < 0) {
        error = std::strerror(temp.error);
        return false;
    }
    bool done = WriteAll(temp.fd, bytes);
    int failure = done ? 0 : errno;
    if (::close(temp.fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    if (done && std::rename(temp.path.c_str(), path.c_str()) != 0) {
        done = false;
        failure = errno;
    }
    if (done)
        return true;
    ::unlink(temp.path.c_str());
    // A short write without an error of its own means the disk is full.
    error = std::strerror(failure != 0 ? failure : ENOSPC);
    return false;
}
