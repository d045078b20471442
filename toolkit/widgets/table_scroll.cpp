/*
 * Reuses pixels when a table's rows have moved up, by copying them on the drawable instead of
 * drawing their texts again. plan_row_copies tries every upward shift and keeps the one that saves
 * most rows, and copy_rows carries the plan out. The copies must run while the drawable still
 * shows was, before any changed cell is painted, because they read the old rows.
 */
#include "toolkit/widgets/table_scroll.h"

#include "toolkit/widgets/list_view.h"

namespace {

bool meets_any(const BoxRect& r, const std::vector<BoxRect>& areas)
{
    for (const BoxRect& a : areas)
        if (overlap(r, a))
            return true;
    return false;
}

// Drawn row k's pixels are its texts' alone: no selection fill on it or on
// the row below (that fill covers its grid line), and nothing else there.
bool row_movable(const ListView& t, int k, const BoxRect& keep_out, const std::vector<BoxRect>& avoid)
{
    const BoxRect band = row_band(t, k);
    return !selected_row(t, k) && !selected_row(t, k + 1) && !overlap(band, keep_out) && !meets_any(band, avoid);
}

// Row k of now from row k + shift of was, where both may move, and the texts
// changed there and agree with those below.
void shift_copies(const ShownCells& was, const ShownCells& now, int shift, const std::vector<bool>& movable,
                  std::vector<RowCopy>& copies)
{
    copies.clear();
    for (int k = 0; k + shift < static_cast<int>(now.size()); ++k) {
        const size_t to = static_cast<size_t>(k);
        const size_t from = static_cast<size_t>(k + shift);
        // A row whose texts did not change already has the right pixels, so copying it would gain
        // nothing.
        if (!movable[to] || !movable[from] || now[to] == was[to] || now[to] != was[from])
            continue;
        // The shift is the same throughout, so neighbouring targets have neighbouring sources:
        // rows 0 to 3 at shift 1 become one copy from 1 to 0 with count 4.
        if (!copies.empty() && copies.back().to + copies.back().count == k)
            ++copies.back().count;
        else
            copies.push_back(RowCopy{k + shift, k, 1});
    }
}

int rows_copied(const std::vector<RowCopy>& copies)
{
    int n = 0;
    for (const RowCopy& c : copies)
        n += c.count;
    return n;
}

} // namespace

void plan_row_copies(const ListView& t, const ShownCells& was, const ShownCells& now, const BoxRect& keep_out,
                     const std::vector<BoxRect>& avoid, std::vector<RowCopy>& copies, ShownCells& shifted)
{
    copies.clear();
    if (now.size() != was.size() || now.size() < 2)
        return;
    std::vector<bool> movable(now.size());
    for (size_t k = 0; k < now.size(); ++k)
        movable[k] = row_movable(t, static_cast<int>(k), keep_out, avoid);
    std::vector<RowCopy> trial;
    for (int shift = 1; shift < static_cast<int>(now.size()); ++shift) {
        shift_copies(was, now, shift, movable, trial);
        // Strictly more, so the smallest shift wins a tie and a shift that copies nothing is never
        // taken.
        if (rows_copied(trial) > rows_copied(copies))
            copies.swap(trial);
    }
    if (copies.empty())
        return;
    // Comparing shifted with now then reports only the cells the copies do not supply. Without
    // copies, shifted is left untouched.
    shifted = was;
    for (const RowCopy& c : copies)
        for (int j = 0; j < c.count; ++j)
            shifted[static_cast<size_t>(c.to + j)] = now[static_cast<size_t>(c.to + j)];
}

BoxRect row_band(const ListView& t, int k)
{
    const int top = t.details_row_top(k);
    return BoxRect{t.x1 + 2, top + 1, t.x2 - 1, top + t.row_height + 1};
}

BoxRect copy_box(const ListView& t, const RowCopy& c)
{
    return unite(row_band(t, c.to), row_band(t, c.to + c.count - 1));
}

void copy_rows(const ListView& t, GC gc, const std::vector<RowCopy>& copies)
{
    // The order matters: at shift 3, copying row 6 to row 3 before row 3 to row 0 would overwrite
    // a source still needed. Overlap within a single copy is handled by XCopyArea.
    for (const RowCopy& c : copies) {
        const BoxRect to = copy_box(t, c);
        const BoxRect from = row_band(t, c.from);
        XCopyArea(t.display, t.drawable, t.drawable, gc, from.x0, from.y0, static_cast<unsigned>(to.width()),
                  static_cast<unsigned>(to.height()), to.x0, to.y0);
    }
}
