#include "SafeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

} // namespace

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    if (OpenStreamingFile())
        return;
    const std::filesystem::path target(path_);
    if (!target.has_filename()) {
        Fail(EISDIR);
        return;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    // A file that is there already is replaced only by one who may write it,
    // as a shell's redirection would, and the new one keeps its permissions
    // and, where the system lets us, its owner. A symbolic link is not followed.
    struct stat earlier {};
    const bool replacing = ::lstat(path_.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    if (replacing && ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }
    // Hidden, and named after the file it becomes, so that one left behind by
    // a crash is easy to place; cut short where the whole would be longer than
    // a name may be, so that it fits wherever the file's own name fits.
    // Appended rather than summed: GCC 12 warns wrongly on the sum.
    constexpr std::size_t kAdded = 10; // the dot before, the dot and eight letters after
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room =
        nameMax > static_cast<long>(kAdded) ? static_cast<std::size_t>(nameMax) - kAdded : 8;
    std::string name = ".";
    name += target.filename().string().substr(0, room);
    name += '.';
    const std::string stem = (folder / name).string();

    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath_ = stem;
        for (int i = 0; i < 8; ++i)
            tempPath_ += kLetters[pick(random)];
        // Like mkstemp, but not 0600: the file should open like one saved by
        // hand. O_EXCL also refuses a symbolic link planted at the name.
        fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        tempPath_.clear();
        Fail(errno);
        return;
    }
    const auto giveUp = [this, fd] {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        Fail(error);
    };
    if (replacing) {
        // The owner first: changing it may clear the set-user and set-group bits.
        if (::fchown(fd, earlier.st_uid, earlier.st_gid) != 0)
            earlier.st_mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        if (::fchmod(fd, earlier.st_mode & 07777) != 0) {
            giveUp();
            return;
        }
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        giveUp();
        return;
    }
    SetBuffer();
}

// A FIFO or a device such as /dev/null holds nothing to keep, and putting a
// file in its place would break whatever reads it: the bytes go straight
// to it, as to standard output. False where the path names anything else;
// true also when such a file cannot be opened, with the reason.
bool SafeFileWriter::OpenStreamingFile() {
    const auto streams = [](const struct stat& status) {
        return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode);
    };
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0 || !streams(status))
        return false;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail(errno);
        return true;
    }
    // Checked again on what was opened: the name may have changed hands.
    if (::fstat(fd, &status) != 0 || !streams(status) || (stream_ = ::fdopen(fd, "wb")) == nullptr) {
        ::close(fd);
        return false;
    }
    SetBuffer();
    return true;
}

void SafeFileWriter::SetBuffer() {
    buffer_ = std::make_unique<char[]>(kBufferSize);
    std::setvbuf(stream_, buffer_.get(), _IOFBF, kBufferSize);
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

bool SafeFileWriter::Write(std::string_view bytes) {
    if (stream_ == nullptr || !error_.empty())
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        return Fail(errno);
    return true;
}

bool SafeFileWriter::Commit() {
    if (stream_ == nullptr || !error_.empty())
        return false;
    if (std::ferror(stream_))
        return Fail(EIO);
    if (std::fflush(stream_) != 0)
        return Fail(errno);
    // Without the sync a crash soon after the rename can leave an empty file
    // where the earlier one was.
    if (::fsync(::fileno(stream_)) != 0 && errno != EINVAL)
        return Fail(errno);
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (closed != 0)
        return Fail(errno);
    if (!tempPath_.empty() && std::rename(tempPath_.c_str(), path_.c_str()) != 0)
        return Fail(errno);
    tempPath_.clear();
    return true;
}

bool SafeFileWriter::Fail(int error) {
    if (error_.empty())
        error_ = std::strerror(error);
    Discard();
    return false;
}

void SafeFileWriter::Discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}
