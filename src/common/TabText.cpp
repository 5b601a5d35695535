/*
 * Reads and writes spreadsheet clipboard text: ReadTabText scans once, growing a cell, moving it
 * into the row at a tab and the row into the table at a line break. TabText writes a table back,
 * quoting only the cells that need it.
 */
#include "TabText.h"

TabTable ReadTabText(std::string_view text) {
    TabTable table;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    const auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        table.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        // A quote opens a quoted cell only as the cell's first character; one later in a cell is
        // kept as a plain character.
        if (cell.empty() && text[i] == '"') {
            // Quoted up to a quote that is not doubled; what follows it up to
            // the next tab or line break belongs to the cell as it stands.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
        }
        if (i >= text.size())
            break;
        const char c = text[i++];
        if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && i < text.size() && text[i] == '\n') {
            ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    // A final line break has already ended its row, so nothing is left to add. "a\t" still ends in
    // a cell, giving the row {"a", ""}.
    if (!cell.empty() || !row.empty())
        endRow();
    return table;
}

std::string TabText(const TabTable& table) {
    std::string text;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += '\t';
            const std::string& cell = row[i];
            // A cell with a tab, line break or quote is quoted with its quotes doubled, so he"y is
            // written as "he""y".
            if (cell.find_first_of("\t\r\n\"") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char c : cell) {
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        }
        text += '\n';
    }
    return text;
}
