/*
 * Drives a list view with presses and keys, without drawing, and checks the selection, the scroll
 * position and the callback. A press maps the point to an item through the mode's row height or
 * grid; a key moves the selection and then scrolls it into view. Keys need the focus, which a
 * press gives and which the key tests set by hand. Text shortening is checked on its own at the
 * end.
 */
#include <X11/keysym.h>

#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/list_view.h"

namespace {

using ListViewEvents = PureWidgetTest;

// The table the monitor uses: 920 x 230, header 20, rows 18.
ListView table(int rows)
{
    // The widget spans y 100 to 330. Its rows start at 122, after 2 pixels of inset and the
    // header, which is where the press coordinates in the tests come from.
    ListView v = make_widget<ListView>(10, 100, 920, 230);
    // Replaces the demonstration rows that a new view starts with.
    v.rows.assign(static_cast<size_t>(rows), {"row"});
    return v;
}

TEST_F(ListViewEvents, DefaultsAndDemonstrationContent)
{
    ListView v = make_widget<ListView>(0, 0, 300, 200);
    EXPECT_EQ(v.mode, Details);
    ASSERT_EQ(v.columns.size(), 3u);
    EXPECT_EQ(v.columns[1].name, "Size");
    EXPECT_EQ(v.columns[1].width, 70);
    ASSERT_EQ(v.rows.size(), 6u);
    EXPECT_EQ(v.rows[3], (std::vector<std::string>{"delta.zip", "1.2 MB", "Archive"}));
    v.add_column("Extra", 40);
    EXPECT_EQ(v.columns.back().name, "Extra");
    EXPECT_EQ(v.columns.back().width, 40);
}

TEST_F(ListViewEvents, PressSelectsTheRowUnderThePoint)
{
    // Each case starts with row 3 selected, so an expected 3 means unchanged. In Details the row
    // is first_visible + (y - 122) / 18: y 212 with first_visible 2 gives 2 + 5 = 7. List rows are
    // 20 high and LargeList rows 30, both from y 102; an unknown mode behaves like List. Icons sit
    // in cells of 78 x 66.
    const struct {
        ListViewMode mode;
        int width, x, y, first_visible;
        bool consumed;
        int selected;
    } cases[] = {
        {Details, 920, 50, 110, 0, true, 3}, // header: unchanged
        {Details, 920, 50, 122, 0, true, 0}, // first row
        {Details, 920, 50, 122 + 18, 0, true, 1},
        {Details, 920, 50, 122 + 18 * 5, 2, true, 7},
        {Details, 920, 50, 329, 0, true, 11}, // bottom edge row (329 - 122) / 18
        {Details, 920, 50, 331, 0, false, 3}, // below the widget
        {List, 920, 50, 102 + 20 * 4, 0, true, 4},
        {LargeList, 920, 50, 102 + 30 * 2, 0, true, 2},
        {static_cast<ListViewMode>(9), 920, 50, 102 + 20 * 4, 0, true, 4},
        {Icons, 300, 14 + 78 * 2, 104 + 66, 0, true, 5}, // 3 grid columns: row 1, column 2
        {Icons, 300, 14 + 78 * 3, 104, 0, true, 3},      // beside the grid: unchanged
    };
    for (const auto& c : cases) {
        ListView v = make_widget<ListView>(10, 100, c.width, 230);
        v.mode = c.mode;
        v.rows.assign(20, {"row"});
        v.selected = 3;
        v.first_visible = c.first_visible;
        int selects = 0;
        v.on_select = [&selects] { ++selects; };
        EXPECT_EQ(v.press(c.x, c.y, 1), c.consumed) << c.mode << " " << c.x << "," << c.y;
        EXPECT_EQ(v.selected, c.selected) << c.mode << " " << c.x << "," << c.y;
        // A press can be consumed without selecting, as on the header; the callback must then stay
        // silent.
        EXPECT_EQ(selects, c.selected != 3 ? 1 : 0);
    }
}

TEST_F(ListViewEvents, ClicksOnEmptyPartsAndRefusals)
{
    ListView empty = table(0);
    // A press inside the widget is consumed and takes the focus even with nothing to select. The
    // key below is therefore refused for lack of rows, not of focus.
    EXPECT_TRUE(empty.press(50, 150, 1));
    EXPECT_EQ(empty.selected, 0);
    EXPECT_TRUE(empty.focused);
    EXPECT_FALSE(empty.key(XK_Down)) << "no rows";

    ListView few = table(3);
    few.selected = 1;
    EXPECT_TRUE(few.press(50, 122 + 18 * 5, 1)) << "below the last row";
    EXPECT_EQ(few.selected, 1);
    // The point lies on row 1, so this and the next two refusals come from the button, the
    // disabled state and the hidden state in turn.
    EXPECT_FALSE(few.press(50, 150, 2));
    few.enabled = false;
    EXPECT_FALSE(few.press(50, 150, 1));
    few.enabled = true;
    few.visible = false;
    EXPECT_FALSE(few.press(50, 150, 1));
}

TEST_F(ListViewEvents, KeysMoveAndScroll)
{
    ListView v = table(20);
    EXPECT_FALSE(v.key(XK_Down)) << "not focused";
    v.focused = true;
    int selects = 0;
    v.on_select = [&selects] { ++selects; };
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(v.key(XK_Down));
    EXPECT_EQ(v.first_visible, 0) << "(230 - 20 - 4) / 18 = 11 rows fit";
    // Outside the icon grid Right moves one row like Down. Row 11 is the twelfth, one more than
    // fits, so the view scrolls by one.
    EXPECT_TRUE(v.key(XK_Right));
    EXPECT_EQ(v.selected, 11);
    EXPECT_EQ(v.first_visible, 1);
    EXPECT_FALSE(v.key(XK_a));
    v.selected = 19;
    EXPECT_TRUE(v.key(XK_Down));
    EXPECT_EQ(v.selected, 19) << "stays on the last row";
    v.selected = 0;
    EXPECT_TRUE(v.key(XK_Up));
    EXPECT_EQ(v.first_visible, 0);
    // Ten Down, one Right, then Down on the last row and Up on the first. The last two leave the
    // selection where it was and still call on_select; setting selected directly does not.
    EXPECT_EQ(selects, 13);

    ListView icons = make_widget<ListView>(0, 0, 320, 300);
    icons.mode = Icons;
    icons.focused = true;
    icons.rows.assign(12, {"x"});
    // In the grid Down moves by a whole grid row, 0 to 4, while Right moves by one item.
    EXPECT_TRUE(icons.key(XK_Down));
    EXPECT_EQ(icons.selected, 4) << "320 / 78 = 4 grid columns";
    EXPECT_TRUE(icons.key(XK_Right));
    EXPECT_EQ(icons.selected, 5);
    icons.first_visible = 3;
    icons.ensure_selection_visible();
    EXPECT_EQ(icons.first_visible, 3) << "icons do not scroll";
    // 150 / 78 leaves one column, so Down steps by one through the demonstration rows.
    ListView narrow = make_widget<ListView>(0, 0, 150, 300);
    narrow.mode = Icons;
    narrow.focused = true;
    EXPECT_TRUE(narrow.key(XK_Down));
    EXPECT_EQ(narrow.selected, 1) << "one grid column";

    ListView list = make_widget<ListView>(0, 0, 300, 104);
    list.mode = LargeList;
    list.rows.assign(10, {"x"});
    list.selected = 5;
    list.ensure_selection_visible();
    // Row 5 becomes the last of the three visible ones: 5 - 3 + 1 = 3.
    EXPECT_EQ(list.first_visible, 3) << "(104 - 4) / 30 = 3 rows";
}

TEST_F(ListViewEvents, ShorteningWithDots)
{
    // shorten_text asks a predicate whether a width fits. Without a font a byte is 8 pixels, so
    // "abc.." takes exactly 40 and a fourth letter would need 48.
    const auto within = [](int limit) { return [limit](int w) { return w <= limit; }; };
    EXPECT_EQ(shorten_text(nullptr, "abcdefgh", "..", within(40)), "abc..");
    EXPECT_EQ(shorten_text(nullptr, "abcdefgh", "..", within(16)), "..");
    // The dots come back even when they are too wide themselves, 16 against 10.
    EXPECT_EQ(shorten_text(nullptr, "abcdefgh", "..", within(10)), "..") << "nothing fits";
    // Eight bytes take 64 pixels and nine take 72, so six letters remain beside the dots.
    EXPECT_EQ(shorten_text(nullptr, "abcdefghij", "..", [](int w) { return w < 69; }), "abcdef..");
}

} // namespace
