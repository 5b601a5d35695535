#pragma once

#include <string>
#include <string_view>
#include <vector>

// What tervex-size says it does, above the list of its options.
extern const std::string_view kSizeDescription;

// One option of tervex-size, as its help lists it.
struct OptionRow {
    std::string name;      // without its dashes
    std::string valueName; // what it takes ("file", "X"); empty for a switch
    std::string help;
    std::string defaultValue;  // what value() gives when it is not set
    bool touchesFiles = false; // names a file or folder, or is about PDF drawing
};

// Every option in the order --help lists them (after --help and --version):
// the command line is built from it, and other front ends refuse a name that
// is not in it.
const std::vector<OptionRow>& SizeOptionTable();
const OptionRow* FindSizeOption(std::string_view name);
