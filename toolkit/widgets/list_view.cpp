/*
 * Draws rows of text as a table with a header, an icon grid, or a list of small or large rows, and
 * handles its clicks and keys. The details helpers hold the table's geometry, so painting and
 * drawn_extent work from the same positions, and row_under reverses that arithmetic to turn a
 * click into a row. Clicks and keys both change the selected row and then call on_select. Keys
 * also move first_visible to keep the selection in view, except in the icon grid, which doesn't
 * scroll.
 */
#include "toolkit/widgets/list_view.h"

#include <X11/keysym.h>

#include <algorithm>

#include "toolkit/render/known_pixels.h"
#include "toolkit/render/shapes.h"
#include "toolkit/render/text_width.h"

namespace {

constexpr int icon_cell_width = 78;
constexpr int icon_cell_height = 66;

const std::vector<std::vector<std::string>> demonstration_rows = {
    {"alpha.txt", "12 KB", "Text file"}, {"beta.png", "340 KB", "PNG image"}, {"gamma.cpp", "8 KB", "C++ source"},
    {"delta.zip", "1.2 MB", "Archive"},  {"epsilon", "-", "Folder"},          {"zeta.dat", "96 KB", "Data file"},
};

// A style without a font counts as zero height, so the baseline sums below still work.
int ascent(const Style& s)
{
    return s.font ? s.font->ascent : 0;
}
int descent(const Style& s)
{
    return s.font ? s.font->descent : 0;
}

// draw_list recognises large rows by the value 30, so the two must change together.
int list_row_height(ListViewMode mode)
{
    return mode == LargeList ? 30 : 20;
}

} // namespace

// A new list isn't empty: it starts with the sample rows and three columns, and add_column appends
// a fourth.
ListView::ListView(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y, int width,
                   int height)
    : Widget(display_, screen_, drawable_, gc_, ui_, x, y, width, height, "TListView", "TListView"),
      columns{{"Name", 130}, {"Size", 70}, {"Type", 110}}, rows(demonstration_rows),
      background(pick_colour(ThemeSlot::Background, Rgb{255, 255, 255})),
      grid(pick_colour(ThemeSlot::Border, Rgb{215, 215, 215})),
      disabled_text(pick_colour(ThemeSlot::MutedText, Rgb{140, 140, 140}))
{
}

void ListView::add_column(const std::string& name, int width)
{
    columns.push_back(ListColumn{name, width});
}

// At least 1 even in a narrow widget, because draw_icons divides by it; a width of 300 gives 300 /
// 78 = 3.
int ListView::icon_columns() const
{
    return std::max(1, (x2 - x1) / icon_cell_width);
}

// Works on a copy, so the frame and boxes keep the unaltered style when the list is disabled.
Style ListView::text_style(const Style& s) const
{
    Style t = s;
    if (!enabled)
        override_text(t, disabled_text);
    return t;
}

// An index equal to the column count gives the right edge of the last column, which drawn_extent
// relies on. With the initial widths, column 2 starts at x1 + 2 + 130 + 70 = x1 + 202.
int ListView::details_column_x(size_t i) const
{
    int x = x1 + 2;
    for (size_t c = 0; c < i && c < columns.size(); ++c)
        x += columns[c].width;
    return x;
}

int ListView::details_text_x(size_t i) const
{
    return details_column_x(i) + 5;
}

int ListView::details_header_baseline(const Style& t) const
{
    return y1 + 1 + (header_height + ascent(t) - descent(t) - 1) / 2;
}

int ListView::details_row_top(int k) const
{
    return y1 + header_height + 2 + k * row_height;
}

int ListView::details_rows_drawn() const
{
    // Counts whole rows only, leaving 2 pixels above and below them. With a height of 200, a
    // header of 22 and rows of 20, 174 / 20 gives 8.
    const int n = (y2 - y1 - header_height - 4) / row_height;
    if (n <= 0 || first_visible < 0)
        return 0;
    return std::max(0, std::min(n, row_count() - first_visible));
}

int ListView::details_baseline(const Style& t, int ry) const
{
    return ry + (row_height + ascent(t) - descent(t)) / 2;
}

// The index i must be a valid column, since its width is read before any check, but the row may
// have fewer cells than there are columns. Text starts 5 pixels in, so a limit of width - 8 leaves
// 3 on the right; columns of 15 pixels or less show nothing.
std::string ListView::details_cell(const Style& t, int r, size_t i) const
{
    const std::vector<std::string>& cells = rows[static_cast<size_t>(r)];
    const int limit = columns[i].width - 8;
    if (i >= cells.size() || limit <= 7)
        return std::string();
    if (text_width(t.font, cells[i]) <= limit)
        return cells[i];
    return shorten_text(t.font, cells[i], "..", [limit](int w) { return w <= limit; });
}

void ListView::draw()
{
    if (!visible)
        return;
    const Style s = resolve_style();
    // The frame's known pixels are told what lies under the header's boxes;
    // under the rows' and icons' all of the table counts as unknown.
    XSetForeground(display, gc, pixel(background));
    // Sizes are clamped at 0 because a negative one would become huge when cast to unsigned.
    XFillRectangle(display, drawable, gc, x1, y1, static_cast<unsigned>(std::max(x2 - x1, 0)),
                   static_cast<unsigned>(std::max(y2 - y1, 0)));
    known_gc_fill(display, drawable, gc, BoxRect{x1, y1, x2, y2});
    XGCValues values;
    values.line_width = s.border_width;
    XChangeGC(display, gc, GCLineWidth, &values);
    XSetForeground(display, gc, s.border_pixel);
    // X draws an outline one pixel wider and taller than the size given, hence the extra - 1.
    XDrawRectangle(display, drawable, gc, x1, y1, static_cast<unsigned>(std::max(x2 - x1 - 1, 0)),
                   static_cast<unsigned>(std::max(y2 - y1 - 1, 0)));
    known_gc_outline(display, drawable, gc, BoxRect{x1, y1, x2, y2});
    if (mode != Details)
        known_unknown(drawable, BoxRect{x1, y1, x2, y2});
    const Style t = text_style(s);
    if (mode == Details)
        draw_details(s, t);
    else if (mode == Icons)
        draw_icons(s, t);
    else
        draw_list(s, t, list_row_height(mode));
}

void ListView::draw_details(const Style& s, const Style& t)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const int x = details_column_x(i);
        draw_box(display, drawable, gc, s, x, y1 + 1, x + columns[i].width, y1 + header_height);
        draw_text(t, details_text_x(i), details_header_baseline(t), columns[i].name);
        // Captions aren't shortened, so a long one can reach into the next column, whose box is
        // drawn afterwards.
        known_unknown(drawable, text_ink(t.font, columns[i].name, details_text_x(i), details_header_baseline(t)));
    }
    const int drawn = details_rows_drawn();
    for (int k = 0; k < drawn; ++k) {
        const int r = first_visible + k;
        const int ry = details_row_top(k);
        // The fill comes before the row's line and text so that they stay on top. It also covers
        // the line under the previous row, which lies on this row's first pixel row.
        if (r == selected)
            fill(selection, x1 + 2, ry, x2 - x1 - 4, row_height);
        XSetForeground(display, gc, pixel(grid));
        XDrawLine(display, drawable, gc, x1 + 2, ry + row_height, x2 - 2, ry + row_height);
        const size_t cells = rows[static_cast<size_t>(r)].size();
        for (size_t i = 0; i < columns.size() && i < cells; ++i)
            draw_details_cell(t, k, i, details_cell(t, r, i));
    }
}

void ListView::draw_details_cell(const Style& t, int k, size_t i, const std::string& shown) const
{
    draw_text(t, details_text_x(i), details_baseline(t, details_row_top(k)), shown);
}

// Leaves out the grid lines above and below: a row at 24 with height 20 has lines at 24 and 44,
// and its box spans 25 up to but not including 44.
BoxRect ListView::details_cell_box(int k, size_t i) const
{
    const int x = details_column_x(i);
    const int ry = details_row_top(k);
    return intersect(BoxRect{x, ry + 1, x + columns[i].width, ry + row_height}, BoxRect{x1 + 2, y1, x2 - 2, y2});
}

void ListView::draw_list(const Style& s, const Style& t, int h)
{
    const bool large = h == 30;
    // Icon and offset centre the box in the row: 4 + 22 + 4 = 30, or 3 + 14 + 3 = 20.
    const int icon = large ? 22 : 14;
    const int icon_offset = large ? 4 : 3;
    const int caption_offset = large ? 34 : 26;
    const int n = (y2 - y1 - 4) / h;
    if (n <= 0 || first_visible < 0)
        return;
    for (int k = 0; k < n && first_visible + k < row_count(); ++k) {
        const int r = first_visible + k;
        const int ry = y1 + 2 + k * h;
        if (r == selected)
            fill(selection, x1 + 2, ry, x2 - x1 - 4, h);
        draw_box(display, drawable, gc, s, x1 + 6, ry + icon_offset, x1 + 6 + icon, ry + icon_offset + icon);
        const std::vector<std::string>& cells = rows[static_cast<size_t>(r)];
        draw_text(t, x1 + caption_offset, ry + (ascent(t) + h - descent(t)) / 2, cells.empty() ? "" : cells[0]);
    }
}

void ListView::draw_icons(const Style& s, const Style& t)
{
    const int columns_n = icon_columns();
    for (int r = 0; r < row_count(); ++r) {
        const int cx = x1 + (r % columns_n) * icon_cell_width + 4;
        const int cy = y1 + (r / columns_n) * icon_cell_height + 4;
        // Items run row by row, so once one doesn't fit, no later one can. With a height of 200,
        // the third grid row would end at 4 + 132 + 66 = 202 and is dropped.
        if (cy + icon_cell_height > y2)
            return;
        if (r == selected)
            fill(selection, cx, cy, 74, 62);
        draw_box(display, drawable, gc, s, cx + 20, cy + 3, cx + 54, cy + 37);
        const std::vector<std::string>& cells = rows[static_cast<size_t>(r)];
        if (cells.empty())
            continue;
        std::string caption = cells[0];
        if (text_width(t.font, caption) >= 69)
            caption = shorten_text(t.font, caption, "..", [](int w) { return w < 69; });
        const int w = text_width(t.font, caption);
        draw_text(t, cx + (74 - w) / 2, cy + 40 + (22 + ascent(t) - descent(t)) / 2, caption);
    }
}

// The row under the point, or -1 (the header, or beside the icon grid).
int ListView::row_under(int x, int y) const
{
    if (mode == Details) {
        if (y < y1 + header_height)
            return -1;
        // May pass the last row; press checks the range. The 2-pixel gap under the header divides
        // to 0 and so counts as the first visible row.
        return first_visible + (y - y1 - header_height - 2) / row_height;
    }
    if (mode == Icons) {
        const int c = (x - x1 - 4) / icon_cell_width;
        const int g = (y - y1 - 4) / icon_cell_height;
        // Without this, a click right of the grid would select the first item of the next grid
        // row.
        if (c >= icon_columns())
            return -1;
        return g * icon_columns() + c;
    }
    return first_visible + (y - y1 - 2) / list_row_height(mode);
}

// A click on the header or on empty space still takes the focus and returns true, but leaves the
// selection alone.
bool ListView::press(int x, int y, int button)
{
    if (!visible || !contains(x, y) || !enabled || button != 1)
        return false;
    focused = true;
    const int r = row_under(x, y);
    if (r >= 0 && r < row_count()) {
        selected = r;
        if (on_select)
            on_select();
    }
    return true;
}

bool ListView::key(unsigned keysym)
{
    if (!focused || !enabled || rows.empty())
        return false;
    const bool vertical = keysym == XK_Up || keysym == XK_Down;
    // Up and Down cross a whole grid row among icons. The result is clamped: with 6 items in 4
    // columns, Down from item 3 aims at 7 and lands on 5.
    const int step = mode == Icons && vertical ? icon_columns() : 1;
    if (keysym == XK_Left || keysym == XK_Up)
        selected = std::max(selected - step, 0);
    else if (keysym == XK_Right || keysym == XK_Down)
        selected = std::min(selected + step, row_count() - 1);
    else
        return false;
    ensure_selection_visible();
    // Runs after scrolling, and even when the clamp left the selection where it was.
    if (on_select)
        on_select();
    return true;
}

void ListView::ensure_selection_visible()
{
    if (mode != List && mode != LargeList && mode != Details)
        return;
    const int header = mode == Details ? header_height : 0;
    const int h = mode == Details ? row_height : list_row_height(mode);
    // Uses the same whole-row count as drawing. With 8 rows showing from 0, selecting row 8 moves
    // first_visible to 1.
    const int n = (y2 - y1 - 4 - header) / h;
    if (selected < first_visible)
        first_visible = selected;
    if (selected >= first_visible + n)
        first_visible = selected - n + 1;
}

DrawnExtent ListView::drawn_extent() const
{
    if (!visible)
        return DrawnExtent{};
    const BoxRect box{x1, y1, x2, y2};
    // The icons' and rows' boxes stay in the box; their shadows may not.
    if (mode != Details)
        return DrawnExtent{unite(box, box_shadow_extent(x1, y1, x2, y2)), box};
    const Style t = text_style(resolve_style());
    // Columns can be wider in total than the widget, so the area reaches to the last column's
    // right edge.
    BoxRect content = unite(box, BoxRect{x1, y1, details_column_x(columns.size()), y2});
    BoxRect shadows;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int x = details_column_x(i);
        const int xe = x + columns[i].width;
        content = unite(content, box_outline_extent(x, y1 + 1, xe, y1 + header_height));
        content = unite(content, text_ink(t.font, columns[i].name, details_text_x(i), details_header_baseline(t)));
        // Shadows are gathered apart because the result gives the area both with and without them.
        shadows = unite(shadows, box_shadow_extent(x, y1 + 1, xe, y1 + header_height));
    }
    return DrawnExtent{unite(content, shadows), content};
}
