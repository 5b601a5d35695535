#pragma once

#include <optional>
#include <string_view>

enum class SheetPageSize { A4, Letter };

// A4, or U.S. Letter where the regional settings measure in U.S. units.
SheetPageSize DefaultSheetPageSize();
// "A4" or "Letter" in any letter case; none for anything else.
std::optional<SheetPageSize> ParseSheetPageSize(std::string_view name);
