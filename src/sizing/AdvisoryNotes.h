#pragma once

#include "ValveChart.h"

#include <string>
#include <vector>

class unitscheme;

// Every advisory note on a sized case, as each output shows them: the
// operating window first, then the water in the ports, with figures in the
// units of `scheme`. Empty when no model was recommended or nothing is worth
// saying; the recommendation never depends on them.
std::vector<std::string> AdvisoryNotes(const SizingRun& run, const unitscheme& scheme,
                                       NoteStyle style = NoteStyle::Full);
