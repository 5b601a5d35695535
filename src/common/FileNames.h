#pragma once

#include <string>
#include <unordered_set>

// A tag or description made safe as a file name: letters, digits, '-', '_'
// and '.' kept, anything else '_', no leading dot, at most 100 characters,
// never empty.
std::string SafeFileName(const std::string& tag);

// Hands out safe names without repeats: a second "V-1" becomes "V-1-2".
class UniqueFileNames {
public:
    std::string Take(const std::string& tag);

private:
    std::unordered_set<std::string> used_;
};
