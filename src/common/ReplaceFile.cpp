/*
 * Writes the bytes through a SafeFileWriter, commits them, and passes its failure reason out.
 */
#include "ReplaceFile.h"

#include "SafeFileWriter.h"

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    SafeFileWriter file(path);
    if (file.Write(bytes) && file.Commit())
        return true;
    error = file.Error();
    return false;
}
