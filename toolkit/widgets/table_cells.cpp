#include "toolkit/widgets/table_cells.h"

#include <algorithm>

#include "toolkit/render/text_width.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/widget_fingerprint.h"

namespace {

// Within the border.
BoxRect cell_box(const ListView& t, int k, size_t i)
{
    const int x0 = t.details_column_x(i);
    const int ry = t.details_row_top(k);
    return intersect(BoxRect{x0, ry + 1, x0 + t.columns[i].width, ry + t.row_height},
                     BoxRect{t.x1 + 2, t.y1, t.x2 - 2, t.y2});
}

bool ink_inside(const Style& s, const std::string& text, int x, int baseline, const BoxRect& box)
{
    const BoxRect ink = text_ink(s.font, text, x, baseline);
    return ink.empty() || intersect(ink, box) == ink;
}

const std::string& cell_of(const std::vector<std::vector<std::string>>& rows, int k, size_t i)
{
    static const std::string none;
    const std::vector<std::string>& row = rows[static_cast<size_t>(k)];
    return i < row.size() ? row[i] : none;
}

// What t shows, with its frame digest and text style already known.
void note_cells(const ListView& t, uint64_t frame, const Style& text, TableCells& cells)
{
    cells.valid = t.visible && t.mode == Details;
    cells.frame = frame;
    cells.shown.resize(static_cast<size_t>(t.details_rows_drawn()));
    for (size_t k = 0; k < cells.shown.size(); ++k) {
        std::vector<std::string>& row = cells.shown[k];
        row.resize(t.columns.size());
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = t.details_cell(text, t.first_visible + static_cast<int>(k), i);
    }
}

} // namespace

void note_cells_shown(const ListView& t, TableCells& cells)
{
    note_cells(t, table_frame_fingerprint(t), t.text_style(t.resolve_style()), cells);
}

bool changed_cells(const ListView& t, const TableCells& was, const BoxRect& keep_out, TableCells& now,
                   std::vector<TableCell>& cells)
{
    // A border wider than 3 pixels reaches into the cells.
    const Style s = t.resolve_style();
    cells.clear();
    const uint64_t frame = table_frame_fingerprint(t);
    if (!was.valid || frame != was.frame || s.border_width > 3)
        return false;
    const Style text = t.text_style(s);
    note_cells(t, frame, text, now);
    if (!now.valid || now.shown.size() != was.shown.size())
        return false;
    for (int k = 0; k < static_cast<int>(now.shown.size()); ++k)
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const std::string& before = cell_of(was.shown, k, i);
            const std::string& after = cell_of(now.shown, k, i);
            if (before == after)
                continue;
            const BoxRect box = cell_box(t, k, i);
            const int x = t.details_column_x(i) + 5;
            const int baseline = t.details_baseline(text, t.details_row_top(k));
            const bool selected = t.first_visible + k == t.selected;
            if (!ink_inside(text, before, x, baseline, box) || !ink_inside(text, after, x, baseline, box) ||
                (!selected && overlap(box, keep_out)))
                return false;
            cells.push_back(TableCell{k, i, box});
        }
    return true;
}

void draw_cells(const ListView& t, const TableCells& now, const std::vector<TableCell>& cells)
{
    const Style s = t.resolve_style();
    const Style text = t.text_style(s);
    // The GC as a whole draw leaves it.
    XGCValues values;
    values.line_width = s.border_width;
    XChangeGC(t.display, t.gc, GCLineWidth, &values);
    for (const TableCell& c : cells) {
        const bool selected = t.first_visible + c.k == t.selected;
        t.fill(selected ? t.selection : t.background, c.box.x0, c.box.y0, c.box.width(), c.box.height());
        t.draw_text(text, t.details_column_x(c.i) + 5, t.details_baseline(text, t.details_row_top(c.k)),
                    cell_of(now.shown, c.k, c.i));
    }
}
