#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

// A tag or description made safe as a file name: letters, digits, '-', '_'
// and '.' kept, anything else '_', no leading dot, at most 100 characters,
// never empty.
std::string SafeFileName(const std::string& tag);

// Hands out safe names without repeats: a second "V-1" becomes "V-1-2", a
// third "V-1-3". Each name keeps its next number, so a schedule of one tag
// repeated costs no more per row than one of distinct tags.
class UniqueFileNames {
public:
    std::string Take(const std::string& tag);
    // A name never to be handed out, such as that of a file already in the folder.
    void Reserve(const std::string& name) { used_.insert(name); }

private:
    std::unordered_set<std::string> used_;
    std::unordered_map<std::string, long> next_;
};
