#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/cell_run.h"
#include "toolkit/widgets/table_cells.h"

class ListView;

// The rows of a Details table that show now what rows further down showed in
// was, copied up by the shift that copies most of them, into copies; when there
// are any, shifted is was with those rows' texts already now's. A row is copied only where it
// changed and its pixels depend on its texts alone, there and where it came
// from: neither it nor the row below it is selected, it meets neither
// keep_out (where the header's shaded boxes painted) nor any of avoid (what
// others paint there). The table's layout and selection are those was was
// drawn with, and the copies are used only where changed_cells then allows
// the rest to be drawn alone.
void plan_row_copies(const ListView& t, const ShownCells& was, const ShownCells& now, const BoxRect& keep_out,
                     const std::vector<BoxRect>& avoid, std::vector<RowCopy>& copies, ShownCells& shifted);

// The pixels drawn row k stands for: from its top plus one (the row above's
// grid line) to its own grid line, within the border.
BoxRect row_band(const ListView& t, int k);

// Where a copy lands.
BoxRect copy_box(const ListView& t, const RowCopy& c);

// Copies the rows on the table's drawable, top to bottom, through gc:
// unclipped and asking for no exposures (the drawable holds all its pixels).
void copy_rows(const ListView& t, GC gc, const std::vector<RowCopy>& copies);
