#pragma once

#include "Entries.h"
#include "SizingEngine.h"

#include <optional>
#include <string>

// Where "Update Results" reads its entries, in base units. An entry field
// commits its text when it is read, so a second read of a field gives the
// value of the text the first read left there, rounded as displayed.
class EntryReader {
public:
    virtual ~EntryReader() = default;
    virtual double Read(Entry entry) = 0;
};

// The three temperature checks with their reads in the page's order; the
// message of the first that fails.
std::optional<std::string> CheckEntries(EntryReader& reader);

// The ten inputs of the sizing run, then the supply pressures and allowable
// fractions read again for the pressure drops of the recommended valve.
SizingInputs ReadEntries(EntryReader& reader);
