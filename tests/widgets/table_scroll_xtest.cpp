#include "tests/widgets/draw_fixture.h"
#include "tests/widgets/header_paint.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/table_cells.h"
#include "toolkit/widgets/table_scroll.h"

#include <algorithm>
#include <vector>

namespace {

// A table whose rows moved up, drawn as the frame draws it into its back
// buffer: the rows that show what rows below them showed copied up on the
// server, then the changed cells. Each guard of plan_row_copies is the only
// thing that keeps these pixels equal to a whole draw of the new rows.
class TableScroll : public WidgetDrawTest {
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        XGCValues values{};
        values.graphics_exposures = False;
        quiet = XCreateGC(display, window, GCGraphicsExposures, &values);
    }
    void TearDown() override
    {
        XFreeGC(display, quiet);
        WidgetDrawTest::TearDown();
    }

    ListView make_table(int first_sample)
    {
        ListView view(display, screen, window, gc, &ctx, 10, 10, 400, 250);
        view.columns = {{"n", 60}, {"rate", 80}, {"spark", 120}};
        set_rows(view, first_sample);
        return view;
    }

    // Twelve rows, from sample first on: each row's texts are its sample's;
    // with first below 0 every row reads the same.
    static void set_rows(ListView& view, int first)
    {
        view.rows.clear();
        for (int i = first; i < first + 12; ++i) {
            const int n = std::max(i, 0);
            view.rows.push_back(
                {std::to_string(n), std::to_string(n * 37 % 101) + ".5", std::string(static_cast<size_t>(n % 9), '@')});
        }
    }

    // Another widget's paint over the table: drawn after it, and drawn again
    // where the frame's damage meets it.
    void paint_over(const std::vector<BoxRect>& over, const std::vector<BoxRect>& within)
    {
        for (const BoxRect& o : over)
            for (const BoxRect& w : within) {
                const BoxRect r = intersect(o, w);
                if (!r.empty())
                    fill(window, Rgb{200, 40, 40}, r.x0, r.y0, r.width(), r.height());
            }
    }

    // The table drawn from sample 0 on, then from `first` on as the frame
    // would, beside a whole draw of that; the rows copied into copied.
    bool scroll_matches_whole(ListView& view, int first, const std::vector<BoxRect>& over, int& copied)
    {
        const std::vector<BoxRect> everywhere{BoxRect{0, 0, 1000, 400}};
        clear();
        view.draw();
        paint_over(over, everywhere);
        ShownCells was;
        shown_cells(view, was);
        set_rows(view, first);
        ShownCells now;
        shown_cells(view, now);
        std::vector<RowCopy> copies;
        ShownCells shifted;
        plan_row_copies(view, was, now, header_paint(view), over, copies, shifted);
        std::vector<CellRun> cells;
        copied = 0;
        if (changed_cells(view, copies.empty() ? was : shifted, now, header_paint(view), cells)) {
            copy_rows(view, quiet, copies);
            draw_cells(view, now, cells);
            std::vector<BoxRect> damage;
            for (const RowCopy& c : copies) {
                damage.push_back(copy_box(view, c));
                copied += c.count;
            }
            for (const CellRun& run : cells)
                damage.push_back(run_box(view, run));
            paint_over(over, damage);
        } else {
            clear();
            view.draw();
            paint_over(over, everywhere);
        }
        const std::vector<unsigned> incremental = drawable_pixels(display, window, 0, 0, 420, 270);
        clear();
        view.draw();
        paint_over(over, everywhere);
        return incremental == drawable_pixels(display, window, 0, 0, 420, 270);
    }

    GC quiet = nullptr;
};

TEST_F(TableScroll, RowsThatMovedUpAreCopiedOnlyWhereTheirPixelsAreTheirTextsAlone)
{
    struct Case {
        const char* name;
        const char* theme;
        int selected;
        int first;
        int border;
        std::vector<BoxRect> over;
        int copied;
    } cases[] = {
        // The program's table: the oldest shown row is the selected one.
        {"one more sample, the first row selected", nullptr, 0, 1, 1, {}, 10},
        {"two more samples", nullptr, 0, 2, 1, {}, 9},
        // Row 5's fill covers row 4's grid line: neither is copied, nor
        // comes from 5 or 6.
        {"a selected row in the middle", nullptr, 5, 1, 1, {}, 8},
        {"another widget over rows 6 and 7", nullptr, 0, 1, 1, {BoxRect{150, 150, 190, 170}}, 7},
        // A 3-wide grid line reaches into the row below: the first row,
        // with no line above it, would show one.
        {"3-wide border and grid", nullptr, 5, 1, 3, {}, 0},
        {"nothing moved: new texts everywhere", nullptr, 0, 40, 1, {}, 0},
        // Each row is the one below it, but none changed.
        {"rows that all read the same", nullptr, 0, -30, 1, {}, 0},
        // The header's shadows lie on the first row, which is not selected
        // here: it is drawn whole (last: the look stays).
        {"nord, its header's shadows", "nord", 5, 1, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.theme)
            use_theme(c.theme);
        ctx.styles[0].border_width = c.border;
        ListView view = make_table(c.first < 0 ? -20 : 0);
        view.selected = c.selected;
        int copied = -1;
        EXPECT_TRUE(scroll_matches_whole(view, c.first, c.over, copied));
        EXPECT_EQ(copied, c.copied);
    }
}

} // namespace
