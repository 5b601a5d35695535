/*
 * Compares files by the device and inode numbers from stat, so relative paths, hard links and
 * symbolic links to one file compare equal. Path text is compared only when one of two paths
 * cannot be stat'ed.
 */
#include "FileIdentity.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool IsSameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    // If either fstat or stat fails, the result is false.
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && SameInode(opened, named);
}

std::vector<std::string> NamesInFolder(const std::string& path, const std::string& folder) {
    struct stat wanted {};
    if (::stat(folder.c_str(), &wanted) != 0)
        return {};
    std::vector<std::string> names;
    const auto consider = [&](const std::filesystem::path& entry) {
        // A bare name like "a.csv" has an empty parent, so its folder is taken to be ".".
        std::filesystem::path parent = entry.parent_path();
        if (parent.empty())
            parent = ".";
        struct stat status {};
        const std::string name = entry.filename().string();
        // The folder is matched by inode, not by spelling. A link's target with the same name as
        // the first entry is not listed twice.
        if (!name.empty() && ::stat(parent.c_str(), &status) == 0 && SameInode(status, wanted) &&
            (names.empty() || names.front() != name))
            names.push_back(name);
    };
    consider(path);
    std::error_code error;
    // canonical fails when the path does not exist, and then only the literal name is considered.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (!error)
        consider(target);
    return names;
}

bool NameOneFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return SameInode(first, second);
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and keeps the rest as written.
    const std::filesystem::path x = std::filesystem::weakly_canonical(std::filesystem::absolute(a), error);
    if (error)
        return false;
    const std::filesystem::path y = std::filesystem::weakly_canonical(std::filesystem::absolute(b), error);
    return !error && x == y;
}
