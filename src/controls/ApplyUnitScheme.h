#pragma once

#include "TStringMap.h"

#include <string_view>

class TSmartEdit;

// Switches every registered field, and then every other live value, to the
// named scheme. The first switch of the process also takes each field's
// design-time text, written with a decimal point in every locale, as a number
// in the new unit; later switches show the stored values anew, discarding text
// that was typed but never committed. Text that is not a number ("???" in a
// result field) is left as it is. A name that is no scheme changes nothing.
void ApplyUnitScheme(std::string_view schemeName, const TStringMap<TSmartEdit>& fields);

bool UnitsInitialised();
// For a process that builds a second set of fields from their design-time
// texts, as the window tests do; the program itself never needs it.
void ResetUnitsInitialised();
