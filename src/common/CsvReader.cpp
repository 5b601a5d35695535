/*
 * Reads CSV records from a C stream through a 64 KiB buffer, one record of fields per call to
 * Next. Get hands out bytes, returning a given-back character first, and Fill refills the buffer
 * while bufferStart_ tracks the stream offset of its first byte, which the record-size limit
 * relies on. DetectSeparator looks at the buffered first line without consuming it. Next also
 * drops a UTF-8 byte-order mark, counts lines, notes each record's terminator and marks an
 * unclosed quote as malformed.
 */
#include "CsvReader.h"

#include <cerrno>

CsvReader::CsvReader(std::FILE* file, char separator)
    : file_(file), separator_(separator), buffer_(1 << 16) {}

// bufferStart_ advances by the bytes just used up, so bufferStart_ + pos_ is the offset in the
// stream. Only the first read error is kept, with EIO when errno gives none.
void CsvReader::Fill() {
    bufferStart_ += size_;
    size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    pos_ = 0;
    if (std::ferror(file_) && readError_ == 0)
        readError_ = errno != 0 ? errno : EIO;
}

char CsvReader::DetectSeparator() {
    if (pos_ == size_)
        Fill();
    // A header longer than the buffer is judged by what the buffer holds.
    separator_ = SeparatorOf(std::string_view(buffer_.data() + pos_, size_ - pos_));
    return separator_;
}

// Counts commas and semicolons in the first line, outside quotes. The semicolon wins only with
// strictly more, so "a;b;c,d" gives ';', while a tie or no separator at all gives ','.
char CsvReader::SeparatorOf(std::string_view text) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

// A pending_ of -2 means nothing was given back; -2 is neither EOF (-1) nor a byte, and bytes come
// back as 0 to 255, so 0xEF compares as a number.
int CsvReader::Get() {
    if (pending_ != -2) {
        const int c = pending_;
        pending_ = -2;
        return c;
    }
    if (pos_ == size_) {
        Fill();
        if (size_ == 0)
            return EOF;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

// Returns false at the end of input and when a record passes kMaxRecordBytes, with tooLong_ set.
// It returns true otherwise, even for a last record without a terminator or with an open quote.
bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    malformed_ = false;
    if (first_) {
        first_ = false;
        const int a = Get();
        // On the first call only, EF BB BF is dropped as a byte-order mark; any other start is
        // kept.
        if (a == 0xEF) {
            const int b = Get();
            const int c = Get();
            byteOrderMark_ = b == 0xBB && c == 0xBF;
            if (!byteOrderMark_) {
                // Not a byte-order mark after all: keep what was read.
                fields.emplace_back();
                fields.back() += static_cast<char>(a);
                if (b != EOF)
                    fields.back() += static_cast<char>(b);
                if (c != EOF)
                    Unget(c);
            }
        } else if (a != EOF) {
            Unget(a);
        } else {
            return false;
        }
    }

    int c = Get();
    // A first line whose non-mark bytes were kept still yields a record, even if the input ends
    // here.
    if (c == EOF && fields.empty())
        return false;
    recordLine_ = currentLine_;
    const std::uint64_t recordStart = bufferStart_ + pos_;
    if (fields.empty())
        fields.emplace_back();
    bool quoted = false;
    // This is false when kept non-mark bytes already began the field, so a quote after them is
    // taken literally.
    bool atFieldStart = fields.back().empty();
    for (;; c = Get()) {
        // A file that is no CSV (a device of endless zeros, say) must not
        // fill the memory with one record.
        if (bufferStart_ + pos_ - recordStart > kMaxRecordBytes) {
            tooLong_ = true;
            return false;
        }
        if (c == EOF) {
            if (quoted)
                malformed_ = true;
            recordEnd_ = {};
            return true;
        }
        // Inside quotes, a doubled quote is one literal quote. Any other character after a quote
        // ends the quoted part and is read again, so "ab"c gives abc.
        if (quoted) {
            if (c == '"') {
                const int next = Get();
                if (next == '"') {
                    fields.back() += '"';
                } else {
                    quoted = false;
                    Unget(next);
                }
            } else {
                if (c == '\n')
                    ++currentLine_;
                fields.back() += static_cast<char>(c);
                TakeRun(fields.back(), true);
            }
            continue;
        }
        // A quote opens a quoted part only at the start of a field; anywhere else it is kept
        // literally.
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == separator_) {
            fields.emplace_back();
            atFieldStart = true;
        } else if (c == '\r' || c == '\n') {
            recordEnd_ = c == '\n' ? "\n" : "\r";
            if (c == '\r') {
                const int next = Get();
                if (next == '\n')
                    recordEnd_ = "\r\n";
                else
                    Unget(next);
            }
            ++currentLine_;
            return true;
        } else {
            fields.back() += static_cast<char>(c);
            atFieldStart = false;
            TakeRun(fields.back(), false);
        }
    }
}

// Skipped while a character is given back, because the buffer at pos_ lies after it and copying
// would put bytes out of order. A run stops at each character the loop in Next must handle itself:
// a quote, a newline (counted there) and, outside quotes, the separator and \r. It also stops at
// the buffer's end, where Get refills.
void CsvReader::TakeRun(std::string& field, bool quoted) {
    // Plain characters are taken a buffer's run at a time rather than one by one.
    if (pending_ != -2)
        return;
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + size_;
    const char* p = begin;
    if (quoted) {
        while (p != end && *p != '"' && *p != '\n')
            ++p;
    } else {
        while (p != end && *p != separator_ && *p != '"' && *p != '\r' && *p != '\n')
            ++p;
    }
    field.append(begin, p);
    pos_ += static_cast<std::size_t>(p - begin);
}
