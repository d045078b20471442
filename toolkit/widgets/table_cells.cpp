/*
 * Finds which cells of a Details table differ between two snapshots of shown texts and repaints
 * those alone, or reports that a whole draw is needed. shown_cells takes a snapshot, changed_cells
 * compares two and groups the differences into runs, and draw_cells paints the runs. Nothing is
 * kept between calls, so the caller holds both snapshots, and draw_cells relies on the table's
 * layout and selection being unchanged since the old one was drawn.
 */
#include "toolkit/widgets/table_cells.h"

#include <algorithm>

#include "toolkit/widgets/list_view.h"

bool selected_row(const ListView& t, int k)
{
    // k counts from the first visible row: with first_visible 10 and selected 12, only k = 2
    // matches.
    return t.first_visible + k == t.selected;
}

bool cells_stand_alone(const ListView& t)
{
    const Style s = t.resolve_style();
    const Style text = t.text_style(s);
    const XFontStruct* f = text.font;
    if (s.border_width > 1)
        return false;
    if (!f || t.rows.empty())
        return true;
    const int baseline = t.details_baseline(text, t.details_row_top(0));
    const int top = t.details_row_top(0);
    return baseline - f->max_bounds.ascent >= top + 1 && baseline + f->max_bounds.descent <= top + t.row_height &&
           f->min_bounds.lbearing >= -5 && f->max_bounds.rbearing - f->min_bounds.width <= 3 &&
           t.details_column_x(t.columns.size()) <= t.x2 - 2;
}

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
        // A row may have fewer cells than there are columns, or more; only those with both are
        // compared and drawn.
        const size_t cells = std::min(t.columns.size(), t.rows[static_cast<size_t>(t.first_visible) + k].size());
        out[k].resize(cells);
        for (size_t i = 0; i < cells; ++i)
            out[k][i] = t.details_cell(text, t.first_visible + static_cast<int>(k), i);
    }
}

bool changed_cells(const ListView& t, const ShownCells& was, const ShownCells& now, const BoxRect& keep_out,
                   std::vector<CellRun>& changed)
{
    // A false return partway through leaves the runs found so far in changed, so its content
    // counts only after true.
    changed.clear();
    if (now.empty() || now.size() != was.size() || !cells_stand_alone(t))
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
            // end is one past the last cell: changes in cells 1, 2 and 4 of a row give the runs 1
            // to 3 and 4 to 5.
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

// The fills first, a colour at a time, then each row's texts in one run: the
// runs do not meet, and each text's ink stays in its cell, so the order
// changes no pixel.
void draw_cells(const ListView& t, const ShownCells& now, const std::vector<CellRun>& runs)
{
    for (const bool selected : {true, false})
        for (const CellRun& run : runs)
            if (selected_row(t, run.k) == selected) {
                const BoxRect box = run_box(t, run);
                t.fill(selected ? t.selection : t.background, box.x0, box.y0, box.width(), box.height());
            }
    const Style text = t.text_style(t.resolve_style());
    std::vector<TextAt> row;
    size_t r = 0;
    while (r < runs.size()) {
        const int k = runs[r].k;
        row.clear();
        // Takes all neighbouring runs of row k, so the row needs one text request. This counts on
        // runs being ordered by row, as changed_cells leaves them. The entries point into now's
        // strings, which must stay unchanged until the request is made.
        for (; r < runs.size() && runs[r].k == k; ++r)
            for (size_t i = runs[r].first; i < runs[r].end; ++i)
                row.push_back(TextAt{t.details_text_x(i), &now[static_cast<size_t>(k)][i]});
        t.draw_text_run(text, t.details_baseline(text, t.details_row_top(k)), row.data(), static_cast<int>(row.size()));
    }
}
