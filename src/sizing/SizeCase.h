#pragma once

#include "SizingEngine.h"

#include <memory>
#include <string>
#include <vector>

class EntryReader;

// What became of one design case: sized, refused by a temperature check, or
// stopped by a fault in its arithmetic.
struct CaseOutcome {
    enum class Kind { Sized, Refused, Fault };
    Kind kind = Kind::Sized;
    std::unique_ptr<SizingRun> run; // when sized
    std::string message;            // why not
};

// "Update Results" for every front end: the temperature checks in their order,
// the ten reads, the sizing run. With `listing`, one case-analysis listing per
// model tried is appended to it; nothing is appended unless the case is sized.
CaseOutcome SizeCase(EntryReader& entries, std::vector<std::string>* listing = nullptr,
                     const ValveCatalogue& catalogue = valveCatalogue());
