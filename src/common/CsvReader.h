#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Reads separated records one at a time from a file: quoted fields may hold
// the separator, quotes ("") and line breaks; CR LF or LF end a record; a
// UTF-8 byte-order mark at the start is skipped. Nothing but the current
// record is held in memory.
class CsvReader {
public:
    explicit CsvReader(std::FILE* file, char separator = ',');

    // Before the first record: takes ';' as the separator when the first line
    // holds more semicolons than commas outside quotes, as spreadsheets write
    // in regions whose decimal separator is the comma; else ','.
    char DetectSeparator();
    char Separator() const { return separator_; }
    // The separator DetectSeparator takes for a file that starts with `text`.
    static char SeparatorOf(std::string_view text);

    // False at the end of the input, or where reading failed. A record whose
    // quotes never close is returned with `malformed` set.
    bool Next(std::vector<std::string>& fields);
    bool Malformed() const { return malformed_; }
    // Whether the input started with a UTF-8 byte-order mark (known once the
    // first record is read).
    bool ByteOrderMark() const { return byteOrderMark_; }
    // What ended the last record: "\r\n", "\n", "\r", or nothing at the end of the input.
    std::string_view RecordEnd() const { return recordEnd_; }
    // The errno of a read that failed, which ended the input early; 0 if none did.
    int ReadError() const { return readError_; }
    // A record longer than this ends the input early too.
    static constexpr std::uint64_t kMaxRecordBytes = 1 << 20;
    bool TooLong() const { return tooLong_; }
    // How many bytes of the input have been taken.
    std::uint64_t Offset() const { return bufferStart_ + pos_; }
    // The line on which the last record started (1-based).
    long Line() const { return recordLine_; }

private:
    // Reads the next buffer full, keeping the error of a read that fails.
    void Fill();
    int Get();
    // Appends the characters up to the next one that means something in the
    // field's state (quoted or not), as far as the buffer holds them.
    void TakeRun(std::string& field, bool quoted);
    void Unget(int c) { pending_ = c; }

    std::FILE* file_;
    char separator_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    int pending_ = -2;
    bool first_ = true;
    bool malformed_ = false;
    bool byteOrderMark_ = false;
    std::string_view recordEnd_;
    int readError_ = 0;
    bool tooLong_ = false;
    std::uint64_t bufferStart_ = 0; // where the buffer starts in the input
    long currentLine_ = 1;
    long recordLine_ = 0;
};
