#pragma once

#include <optional>
#include <string>
#include <string_view>

// The template file's bytes up to its first zero byte, unconverted; nothing
// when it cannot be read or is not a regular file.
std::optional<std::string> ReadTemplateFile(const std::string& path);

// The text that placeholders are filled into: the bytes up to the first zero
// byte, split into lines at CR LF, a lone CR or a lone LF, each line followed
// by CR LF. A last line without a line end still counts as a line.
std::string TemplateText(std::string_view bytes);
