#pragma once

#include <string>
#include <vector>

// Whether the open file `fd` is the file at `path`, however the path reaches
// it (relative, through symbolic links, by another hard link). False when
// nothing is at `path`.
bool IsSameFile(int fd, const std::string& path);

// The names under which `path` stands directly in `folder`: its own last
// component when its folder is `folder`, and that of the file its symbolic
// links lead to when that lies in `folder`. Empty when neither does.
std::vector<std::string> NamesInFolder(const std::string& path, const std::string& folder);

// Whether two paths name one file: the same file where both exist, however
// the paths reach it; else the same place once the links and dots of what
// does exist are resolved.
bool NameOneFile(const std::string& a, const std::string& b);
