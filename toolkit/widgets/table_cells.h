#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/cell_run.h"

class ListView;

// The texts a Details table shows in its drawn rows, row by row.
using ShownCells = std::vector<std::vector<std::string>>;

// Whether t's drawn row k is its selected row.
bool selected_row(const ListView& t, int k);

// Every cell can be drawn alone over its row's fill: the grid lines (as wide
// as the border) stay on their line, and every text a cell shows keeps its
// ink in the cell, whatever the text: the font's widest glyph parts fit the
// row, a shortened text (at most the column less 8) with the font's
// overhangs fits the column from its text origin (5 in), and the columns end
// within the border.
bool cells_stand_alone(const ListView& t);

// What t shows now; empty unless it is a visible Details table.
void shown_cells(const ListView& t, ShownCells& out);

// The runs of cells whose texts differ between was and now, into changed.
// False when drawing only those cells over their row's fill would not give
// the pixels of a whole draw: another number of rows or cells, cells that
// cannot stand alone, or a cell of an unselected
// row that meets keep_out, where the header's shaded boxes painted.
bool changed_cells(const ListView& t, const ShownCells& was, const ShownCells& now, const BoxRect& keep_out,
                   std::vector<CellRun>& changed);

// The pixels of a run: from its row's top plus one (that line is the row
// above's grid line) to its own grid line, within the border.
BoxRect run_box(const ListView& t, const CellRun& run);

// Those cells, their texts now's, over their row's fill, as a whole draw
// paints them.
void draw_cells(const ListView& t, const ShownCells& now, const std::vector<CellRun>& runs);
