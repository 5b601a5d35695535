#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` by one holding exactly `bytes`. The bytes go to a
// new file in the same folder first, which is then renamed over `path`: a
// failed write leaves an earlier file as it was, and a symbolic link at `path`
// is replaced, never followed. False, with the reason in `error` (the system's
// wording) and nothing left behind, on failure.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);
