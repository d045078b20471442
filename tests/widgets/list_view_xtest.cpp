#include "tests/widgets/draw_fixture.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/widgets/list_view.h"

namespace {

using ListViewDraw = WidgetDrawTest;

const Rgb text_colour{20, 20, 20};
// Expected both for the header cells and for the icon of an item in the grid.
const Rgb header_fill{225, 225, 225};

ListView table(Display* display, int screen, Window window, GC gc, UiContext* ctx)
{
    // The columns added below take 200 of the 400 pixels, so x 300 lies inside the rows but past
    // the cell texts and shows the bare row colour.
    ListView view(display, screen, window, gc, ctx, 10, 10, 400, 130);
    view.columns = {{"A", 100}, {"B", 100}};
    view.rows.clear();
    for (int i = 0; i < 10; ++i)
        view.rows.push_back({"r" + std::to_string(i), "x"});
    return view;
}

TEST_F(ListViewDraw, DetailsRowsSelectionAndGrid)
{
    ListView view = table(display, screen, window, gc, &ctx);
    view.selected = 2;
    view.first_visible = 1;
    view.draw();
    // (130 - 20 - 4) / 18 = 5 rows from row 1; the rows start at y 32, the selected one (k = 1) at 50.
    EXPECT_EQ(rgb_at(window, 300, 51), rgb_hex(view.selection));
    // The selected row runs from 50 to its grid line at 68, so 51 and 67 are its first and last
    // rows of pixels clear of the lines.
    EXPECT_EQ(rgb_at(window, 300, 67), rgb_hex(view.selection));
    EXPECT_EQ(rgb_at(window, 300, 40), 0xFFFFFFu);
    // Grid lines lie at 32 + 18 * k; these are k = 2 to 5, the last one closing the fifth row.
    for (int y : {68, 86, 104, 122})
        EXPECT_EQ(rgb_at(window, 300, y), rgb_hex(Rgb{215, 215, 215})) << y;
    EXPECT_EQ(rgb_at(window, 11, 68), 0xFFFFFFu) << "grid line starts at x1 + 2";
    EXPECT_EQ(differing(12, 123, 396, 15), 0) << "a sixth row is not drawn";
    // Header cells are boxes at x 12..112 and 112..212; nothing of the header past them.
    EXPECT_EQ(rgb_at(window, 60, 24), rgb_hex(header_fill));
    EXPECT_EQ(rgb_at(window, 160, 24), rgb_hex(header_fill));
    EXPECT_EQ(rgb_at(window, 300, 24), 0xFFFFFFu);
    // The widget's border in the style's border colour.
    EXPECT_EQ(rgb_at(window, 10, 100), rgb_hex(Rgb{60, 60, 60}));
    // The right border is drawn at x2 - 1, with x2 = 10 + 400.
    EXPECT_EQ(rgb_at(window, 409, 100), rgb_hex(Rgb{60, 60, 60}));
    EXPECT_GT(count(text_colour, 12, 32, 396, 90), 0);
}

TEST_F(ListViewDraw, DisabledTextAndEmptyTable)
{
    ListView view = table(display, screen, window, gc, &ctx);
    view.enabled = false;
    view.draw();
    EXPECT_EQ(count(text_colour, 12, 32, 396, 90), 0);
    EXPECT_GT(count(view.disabled_text, 12, 32, 396, 90), 0);

    clear();
    // Only the rows go. The columns remain, so the header is still drawn, while neither a
    // selection nor a grid line may appear.
    view.rows.clear();
    view.draw();
    EXPECT_EQ(count(view.selection, 10, 10, 400, 130), 0);
    EXPECT_EQ(count(Rgb{215, 215, 215}, 10, 10, 400, 130), 0);
    EXPECT_EQ(rgb_at(window, 60, 24), rgb_hex(header_fill));
}

TEST_F(ListViewDraw, IconGridStopsAtTheBottom)
{
    ListView view(display, screen, window, gc, &ctx, 10, 10, 200, 150);
    view.mode = Icons;
    // 200 / 78 gives two columns, so five items need three grid rows, at y 14, 80 and 146. The
    // third would end at 146 + 62 = 208, past the bottom at 160.
    view.rows = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    view.selected = 1;
    view.draw();
    // Two columns; item 1 at (92, 14) with its fill 74 x 62; item 2 at (14, 80); item 4 would end past y2.
    EXPECT_EQ(rgb_at(window, 94, 70), rgb_hex(view.selection));
    // The last pixel of the 74 x 62 fill, its far corner.
    EXPECT_EQ(rgb_at(window, 92 + 73, 14 + 61), rgb_hex(view.selection));
    EXPECT_EQ(rgb_at(window, 16, 70), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 14 + 30, 80 + 20), rgb_hex(header_fill)) << "icon of item 2";
    EXPECT_EQ(rgb_at(window, 14 + 30, 146 + 10), 0xFFFFFFu) << "item 4 not drawn";
}

TEST_F(ListViewDraw, ThemedColours)
{
    use_theme("nord");
    ListView view = table(display, screen, window, gc, &ctx);
    view.draw();
    const Theme& t = *current_theme;
    // Row 0 is selected by default and fills y 32 to 50, so 55 falls in the unselected second row,
    // 40 in the selection and 50 on the grid line between them.
    EXPECT_EQ(rgb_at(window, 300, 55), rgb_hex(theme_rgb(t, ThemeSlot::Background)));
    EXPECT_EQ(rgb_at(window, 300, 40), rgb_hex(Rgb{180, 205, 240})) << "selection keeps its colour with a theme";
    EXPECT_EQ(rgb_at(window, 300, 50), rgb_hex(theme_rgb(t, ThemeSlot::Border)));
}

// In a frame each header box blends over what the frame was told lies under
// it: the table's fill, its border and the header texts before it, which
// here run on under the next box's shadow. The same pixels as a box read
// back and composed over the window's.
TEST_F(ListViewDraw, HeaderBoxesInAFrameShowTheReferencePixels)
{
    use_theme("nord");
    ListView view = table(display, screen, window, gc, &ctx);
    view.columns = {{"WWWWWWWWWWWWWWWWWW", 100}, {"MMMMMMMMMMMMMMMMMM", 100}, {"C", 100}};
    view.draw();
    const std::vector<unsigned> reference = drawable_pixels(display, window, 0, 0, 1000, 400);

    clear();
    Damage all;
    all.add(BoxRect{0, 0, 1000, 400});
    known_frame_start(window, all);
    known_fill(window, BoxRect{0, 0, 1000, 400}, pixel(background));
    const BoxContext context{window, 1000, 400, &all, [](const BoxRect&) { return uint64_t{1}; }, 0};
    frame_record.draws.assign(1, 1);
    frame_record.box_context = &context;
    view.draw();
    frame_record.box_context = nullptr;
    known_frame_end();
    const std::vector<unsigned> framed = drawable_pixels(display, window, 0, 0, 1000, 400);
    ASSERT_EQ(framed.size(), reference.size());
    size_t differing_pixels = 0;
    for (size_t i = 0; i < framed.size(); ++i)
        differing_pixels += framed[i] != reference[i];
    EXPECT_EQ(differing_pixels, 0u);
}

} // namespace
