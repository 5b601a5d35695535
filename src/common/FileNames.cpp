#include "FileNames.h"

std::string SafeFileName(const std::string& tag) {
    std::string name;
    for (const char c : tag) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.';
        name += safe ? c : '_';
    }
    while (!name.empty() && name.front() == '.')
        name.erase(name.begin());
    if (name.size() > 100)
        name.resize(100);
    return name.empty() ? std::string("valve") : name;
}

std::string UniqueFileNames::Take(const std::string& tag) {
    std::string name = SafeFileName(tag);
    if (used_.insert(name).second)
        return name;
    // A number already taken, by a tag that reads "V-1-2" for instance, is
    // passed over once and never tried again for this name.
    long& next = next_.try_emplace(name, 2).first->second;
    for (;; ++next) {
        std::string candidate = name + "-" + std::to_string(next);
        if (used_.insert(candidate).second) {
            ++next;
            return candidate;
        }
    }
}
