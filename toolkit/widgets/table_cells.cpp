#include "toolkit/widgets/table_cells.h"

#include <algorithm>

#include "toolkit/widgets/list_view.h"

namespace {

bool selected_row(const ListView& t, int k)
{
    return t.first_visible + k == t.selected;
}

// Every text a cell shows keeps its ink in the cell, whatever the text: the
// font's widest glyph parts fit the row, a shortened text (at most the
// column less 8) with the font's overhangs fits the column from its text
// origin (5 in), and the columns end within the border.
bool cells_hold_their_ink(const ListView& t, const Style& text)
{
    const XFontStruct* f = text.font;
    if (!f || t.rows.empty())
        return true;
    const int baseline = t.details_baseline(text, t.details_row_top(0));
    const int top = t.details_row_top(0);
    return baseline - f->max_bounds.ascent >= top + 1 && baseline + f->max_bounds.descent <= top + t.row_height &&
           f->min_bounds.lbearing >= -5 && f->max_bounds.rbearing - f->min_bounds.width <= 3 &&
           t.details_column_x(t.columns.size()) <= t.x2 - 2;
}

} // namespace

// Into out's strings, reused from the last call.
void shown_cells(const ListView& t, ShownCells& out)
{
    if (!t.visible || t.mode != Details) {
        out.clear();
        return;
    }
    const Style text = t.text_style(t.resolve_style());
    out.resize(static_cast<size_t>(t.details_rows_drawn()));
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t cells = std::min(t.columns.size(), t.rows[static_cast<size_t>(t.first_visible) + k].size());
        out[k].resize(cells);
        for (size_t i = 0; i < cells; ++i)
            out[k][i] = t.details_cell(text, t.first_visible + static_cast<int>(k), i);
    }
}

bool changed_cells(const ListView& t, const ShownCells& was, const ShownCells& now, const BoxRect& keep_out,
                   std::vector<CellRun>& changed)
{
    changed.clear();
    if (now.empty() || now.size() != was.size() || !cells_hold_their_ink(t, t.text_style(t.resolve_style())))
        return false;
    for (size_t k = 0; k < now.size(); ++k) {
        if (now[k].size() != was[k].size())
            return false;
        const int row = static_cast<int>(k);
        for (size_t i = 0; i < now[k].size(); ++i) {
            if (now[k][i] == was[k][i])
                continue;
            // A selected row's fill covers the header's shadows; another row shows them.
            if (!selected_row(t, row) && overlap(t.details_cell_box(row, i), keep_out))
                return false;
            if (!changed.empty() && changed.back().k == row && changed.back().end == i)
                ++changed.back().end;
            else
                changed.push_back(CellRun{row, i, i + 1});
        }
    }
    return true;
}

BoxRect run_box(const ListView& t, const CellRun& run)
{
    return unite(t.details_cell_box(run.k, run.first), t.details_cell_box(run.k, run.end - 1));
}

void draw_cells(const ListView& t, const ShownCells& now, const std::vector<CellRun>& runs)
{
    const Style text = t.text_style(t.resolve_style());
    for (const CellRun& run : runs) {
        const BoxRect box = run_box(t, run);
        t.fill(selected_row(t, run.k) ? t.selection : t.background, box.x0, box.y0, box.width(), box.height());
        for (size_t i = run.first; i < run.end; ++i)
            t.draw_details_cell(text, run.k, i, now[static_cast<size_t>(run.k)][i]);
    }
}
