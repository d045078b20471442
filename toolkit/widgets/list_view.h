#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/widgets/widget.h"

struct ListColumn {
    std::string name;
    int width = 0;
};

// Icons: a grid of icons; List and LargeList: rows 20 and 30 high; Details: a table with a header.
enum ListViewMode : int { Icons = 0, List = 1, LargeList = 2, Details = 3 };

// Rows of texts in one of four modes, one row selectable by click or arrow keys.
class ListView : public Widget {
public:
    ListViewMode mode = Details;
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    int selected = 0;
    int first_visible = 0;
    int header_height = 20;
    int row_height = 18;
    Rgb background;
    Rgb selection{180, 205, 240};
    Rgb grid;
    Rgb disabled_text;
    std::function<void()> on_select;

    ListView(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width,
             int height);

    void add_column(const std::string& name, int width);
    bool press(int x, int y, int button);
    bool key(unsigned keysym);
    void ensure_selection_visible();
    void draw();
    // Where draw may paint: its box, and in Details mode the header's boxes
    // and names and the columns, which may pass the box; nothing when hidden.
    DrawnExtent drawn_extent() const;

    // Grid columns of the icon mode: (x2 - x1) / 78, at least 1.
    int icon_columns() const;

    // The Details layout, as draw uses it: the style of the texts, the left
    // edge of column i and of its texts, the header's baseline, the top of
    // the k-th drawn row, the number of rows drawn, a text's baseline in a
    // row, and the text cell i of row r shows (shortened; empty for a column
    // too narrow or a missing cell).
    Style text_style(const Style& s) const;
    int details_column_x(size_t i) const;
    int details_text_x(size_t i) const;
    int details_header_baseline(const Style& t) const;
    int details_row_top(int k) const;
    int details_rows_drawn() const;
    int details_baseline(const Style& t, int ry) const;
    std::string details_cell(const Style& t, int r, size_t i) const;
    // The k-th drawn row's cell i: its shown text (details_cell) as draw
    // draws it, and its pixels from the row's top plus one (that line is the
    // row above's) to its grid line, within the border.
    void draw_details_cell(const Style& t, int k, size_t i, const std::string& shown) const;
    BoxRect details_cell_box(int k, size_t i) const;

private:
    int row_count() const { return static_cast<int>(rows.size()); }
    int row_under(int x, int y) const;
    void draw_details(const Style& s, const Style& t);
    void draw_list(const Style& s, const Style& t, int h);
    void draw_icons(const Style& s, const Style& t);
};
