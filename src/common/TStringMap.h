#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An ordered list of (key, object) pairs with case-insensitive keys. Setting a
// key that is already present replaces its object in place; the map never owns
// or frees the objects it refers to.
template <typename T> class TStringMap {
public:
    // Only the ASCII letters fold: std::tolower follows the C library's
    // locale, which the toolkit takes from the environment, and under a
    // Turkish one "I" is not the capital of "i".
    static bool KeysMatch(std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (AsciiLower(a[i]) != AsciiLower(b[i]))
                return false;
        }
        return true;
    }

    int IndexOf(std::string_view key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (KeysMatch(entries_[i].first, key))
                return static_cast<int>(i);
        }
        return -1;
    }

    void SetItem(std::string_view key, T* object) {
        const int index = IndexOf(key);
        if (index >= 0)
            entries_[static_cast<std::size_t>(index)].second = object;
        else
            entries_.emplace_back(std::string(key), object);
    }

    // Null for a key that is not present.
    T* GetItem(std::string_view key) const {
        const int index = IndexOf(key);
        return index >= 0 ? entries_[static_cast<std::size_t>(index)].second : nullptr;
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    T* Object(int index) const { return entries_.at(static_cast<std::size_t>(index)).second; }
    const std::string& Key(int index) const { return entries_.at(static_cast<std::size_t>(index)).first; }

private:
    static char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    std::vector<std::pair<std::string, T*>> entries_;
};
