#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Writes a file so that it is never seen half written: the bytes go to a new
// file in the target's folder, which is renamed over the target only by
// Commit(), after everything reached the disk. Until then, and for good when
// anything fails or the writer is dropped without Commit(), an earlier file
// at the path stays as it was and nothing is left behind. A symbolic link at
// the path is replaced, never followed. New files get the permissions any
// new document gets (0666 less the umask); a file replaced keeps its own, and
// its owner where the system allows, and is replaced only by one who may
// write it ("Permission denied" otherwise). A FIFO or a character device at
// the path (also through a link, as /dev/stdout is) is written to directly.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False, with the reason in Error(), when no file could be made in the folder.
    bool IsOpen() const { return stream_ != nullptr; }
    // The buffered stream into the new file, for writers that stream. A write
    // through it that fails is the caller's to notice; Commit() then refuses.
    std::FILE* Stream() const { return stream_; }
    // False, with the reason in Error(), when the bytes could not be written.
    bool Write(std::string_view bytes);
    // Flushes, syncs and renames the new file over the path. False, with the
    // reason in Error(), when any step fails.
    bool Commit();
    // Why the file could not be written ("No space left on device"); empty
    // while nothing failed.
    const std::string& Error() const { return error_; }

private:
    bool OpenStreamingFile();
    void SetBuffer();
    bool Fail(int error);
    void Discard();

    std::string path_;
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::string error_;
};
