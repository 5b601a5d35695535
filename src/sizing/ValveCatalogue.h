#pragma once

#include "TStringMap.h"
#include "valve.h"

using ValveCatalogue = TStringMap<f3valve>;

// The six models of the family, smallest first. Built on first use; the models
// live until the process ends.
void BuildCatalogue();
const ValveCatalogue& valveCatalogue();
