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
    for (int n = 2;; ++n) {
        std::string candidate = name + "-" + std::to_string(n);
        if (used_.insert(candidate).second)
            return candidate;
    }
}
