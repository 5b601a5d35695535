/*
 * Writes report bytes through a SafeFileWriter and succeeds only if both the write and the commit
 * succeed. Commit is skipped after a failed write, and the two-argument form discards the error
 * text.
 */
#include "ReportWriter.h"

#include "SafeFileWriter.h"

bool WriteReportFile(const std::string& path, std::string_view bytes) {
    std::string error;
    return WriteReportFile(path, bytes, error);
}

bool WriteReportFile(const std::string& path, std::string_view bytes, std::string& error) {
    SafeFileWriter file(path);
    if (file.Write(bytes) && file.Commit())
        return true;
    error = file.Error();
    return false;
}
