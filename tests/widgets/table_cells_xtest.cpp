#include "tests/widgets/draw_fixture.h"
#include "tests/widgets/header_paint.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/table_cells.h"

#include <vector>

namespace {

// A table whose shown texts alone changed, drawn as the frame draws it: only
// its changed cells when changed_cells allows that, whole otherwise. Each
// guard of changed_cells is the only thing that keeps these pixels equal to a
// whole draw of the new texts.
class TableCells : public WidgetDrawTest {
protected:
    ListView make_table()
    {
        ListView view(display, screen, window, gc, &ctx, 10, 10, 400, 130);
        view.columns = {{"A", 100}, {"B", 100}};
        for (int i = 0; i < 10; ++i)
            view.rows.push_back({"r" + std::to_string(i), "x"});
        return view;
    }

    // The old texts drawn whole, then the new ones as the frame would; the
    // result beside a whole draw of the new texts. True when only cells were drawn.
    bool incremental_matches_whole(ListView& view, int row, size_t column, const std::string& text, bool& same)
    {
        clear();
        view.draw();
        ShownCells was;
        shown_cells(view, was);
        view.rows[static_cast<size_t>(row)][column] = text;
        ShownCells now;
        shown_cells(view, now);
        std::vector<CellRun> cells;
        const bool cells_only = changed_cells(view, was, now, header_paint(view), cells);
        // Drawn whole, the frame first clears what lies around the table in
        // its damage, as a whole frame does.
        if (cells_only) {
            draw_cells(view, now, cells);
        } else {
            clear();
            view.draw();
        }
        const std::vector<unsigned> incremental = drawable_pixels(display, window, 0, 0, 420, 150);
        clear();
        view.draw();
        same = incremental == drawable_pixels(display, window, 0, 0, 420, 150);
        return cells_only;
    }
};

// A changed cell of the first row lies under the header's shadows: an
// unselected row shows them, so its cells cannot be drawn alone; a selected
// row's fill covers them, and a row further down is clear of them.
TEST_F(TableCells, ACellUnderTheHeadersShadowsIsDrawnAloneOnlyWhenSelected)
{
    use_theme("nord");
    struct Case {
        const char* name;
        int selected;
        int row;
        bool cells_only;
    } cases[] = {
        {"first row, unselected", 3, 0, false},
        {"first row, selected", 0, 0, true},
        {"fourth row, unselected", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView view = make_table();
        view.selected = c.selected;
        ASSERT_TRUE(overlap(header_paint(view), view.details_cell_box(0, 0))) << "the shadows reach the first row";
        bool same = false;
        EXPECT_EQ(incremental_matches_whole(view, c.row, 0, "changed", same), c.cells_only);
        EXPECT_TRUE(same);
    }
}

// In 10x20 (ascent 16, descent 4) a text's ink leaves the 18-pixel row: a
// cell drawn alone over its row's fill would cut the descenders of the row
// above, so the table is drawn whole. In the default font the cell is drawn alone.
TEST_F(TableCells, AFontWhoseInkLeavesTheRowDrawsTheTableWhole)
{
    struct Case {
        const char* font;
        bool cells_only;
    } cases[] = {{"-misc-fixed-medium-r-normal--13-*", true}, {"10x20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        ctx.styles.clear();
        add_style(ctx, "default", Rgb{225, 225, 225}, Rgb{190, 190, 190}, Rgb{60, 60, 60}, Rgb{20, 20, 20}, 0, 1,
                  c.font);
        ASSERT_NE(ctx.styles[0].font, nullptr) << "xfonts-base has 10x20";
        ListView view = make_table();
        view.selected = 5;
        view.rows[2][0] = "gjpqy";
        bool same = false;
        EXPECT_EQ(incremental_matches_whole(view, 3, 0, "changed", same), c.cells_only);
        EXPECT_TRUE(same);
    }
}

} // namespace
