#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/render/box_compose.h"

class ListView;

// The texts a Details table showed in its drawn rows, and the digest of
// everything else it was drawn from.
struct TableCells {
    bool valid = false;
    uint64_t frame = 0;
    std::vector<std::vector<std::string>> shown;
};

// A cell of the k-th drawn row, column i, and the pixels it covers: from the
// row's top plus one (that line belongs to the row above) to its grid line.
struct TableCell {
    int k = 0;
    size_t i = 0;
    BoxRect box;
};

// The cells whose text differs from what was shown, with what t shows now.
// False when redrawing only them, each over its row's fill, would not give
// the pixels of a whole draw: anything but the texts changed, a text's ink
// leaves its cell, or a changed cell of an unselected row meets keep_out
// (what the header's boxes painted).
bool changed_cells(const ListView& t, const TableCells& was, const BoxRect& keep_out, TableCells& now,
                   std::vector<TableCell>& cells);

// Draws those cells as a whole draw would.
void draw_cells(const ListView& t, const TableCells& now, const std::vector<TableCell>& cells);

// What t shows now, into cells (whose strings are reused).
void note_cells_shown(const ListView& t, TableCells& cells);
