#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tab-separated text as spreadsheets put it on the clipboard: a line a row,
// a tab between cells, and a cell that holds a tab, a line break or a quote
// in quotes, its quotes doubled.
using TabTable = std::vector<std::vector<std::string>>;

// The rows of `text`; CR LF ends a row as LF does, and the line break after
// the last row makes no row of its own.
TabTable ReadTabText(std::string_view text);

// `table` as such text, each row ended by a line break.
std::string TabText(const TabTable& table);
