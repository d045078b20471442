/*
 * Drives a single-line text entry with set_text, keys and mouse, without drawing, and checks text,
 * caret, selection and horizontal scroll. The selection is the range between anchor and cursor, in
 * either order; equal values mean a bare caret. Typed and assigned text pass the same kinds of
 * filters, but only key edits call on_change. Keys need the focus. A drag needs a press first, and
 * the release of button 1 ends it.
 */
#include <X11/keysym.h>

#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/text_entry.h"

namespace {

using Entry = PureWidgetTest;

// Without a font every byte is 8 pixels; the square inset is 8.
TextEntry focused_entry(const std::string& text, int width = 200)
{
    // With x1 = 10 and the inset of 8 the text starts at x 18, the base of the pointer positions
    // in the tests.
    TextEntry e = make_widget<TextEntry>(10, 10, width, 34);
    e.set_text(text);
    // Set directly because a press would also move the caret, which set_text has just put at the
    // end.
    e.focused = true;
    return e;
}

TEST_F(Entry, DefaultsAndSetTextFilters)
{
    TextEntry e = make_widget<TextEntry>(10, 10, 200, 34);
    EXPECT_EQ(e.cursor, 11);
    EXPECT_EQ(e.anchor, 11);
    int changes = 0;
    e.on_change = [&changes] { ++changes; };
    // case_mode 1 gives upper case and 2 lower case; max_length 0 means no limit. A tab survives
    // unless digits_only is set, which drops every byte but the digits.
    const struct {
        int case_mode;
        bool digits;
        int max_length;
        const char* in;
        const char* out;
    } cases[] = {
        {1, false, 0, "Hello", "HELLO"}, {2, false, 0, "HeLLo", "hello"},         {0, true, 0, "a1b2\t3", "123"},
        {0, false, 3, "abcdef", "abc"},  {0, false, 0, "tab\there", "tab\there"}, {0, true, 0, "abc", ""},
    };
    for (const auto& c : cases) {
        // One entry serves all the cases, so each of them sets all three filters; otherwise a
        // filter would carry over into the next case.
        e.case_mode = c.case_mode;
        e.digits_only = c.digits;
        e.max_length = c.max_length;
        e.set_text(c.in);
        EXPECT_EQ(e.text, c.out) << c.in;
        EXPECT_EQ(e.cursor, static_cast<int>(e.text.size()));
        EXPECT_EQ(e.anchor, e.cursor);
        EXPECT_EQ(e.scroll_x, 0);
    }
    EXPECT_EQ(changes, 0) << "set_text does not call on_change";
}

TEST_F(Entry, TextXAndBoundaries)
{
    TextEntry e = focused_entry("abc", 100);
    // Three bytes take 24 of the 84 pixels between the insets, which leaves 60 to share out: none,
    // half or all of it goes before the text. Values outside 0 to 2 act like the nearest valid
    // one.
    const struct {
        int align;
        int x;
    } aligns[] = {{0, 18}, {-3, 18}, {1, 18 + (100 - 16 - 24) / 2}, {2, 18 + 60}, {5, 18 + 60}};
    for (const auto& a : aligns) {
        e.align = a.align;
        EXPECT_EQ(e.text_x(), a.x) << a.align;
    }
    e.align = 0;
    // A press picks the nearest boundary between bytes, and a tie goes to the left one. The first
    // byte spans 18 to 26: its middle, 22, gives 0 and 23 gives 1. Points outside the text give
    // its start or its end.
    const struct {
        int x;
        int boundary;
    } points[] = {{10, 0}, {18, 0}, {21, 0}, {22, 0}, {23, 1}, {26, 1}, {30, 1}, {31, 2}, {60, 3}};
    for (const auto& p : points) {
        EXPECT_TRUE(e.press(p.x, 20, 1));
        EXPECT_EQ(e.cursor, p.boundary) << p.x;
        EXPECT_EQ(e.anchor, e.cursor);
        // Ends the drag that the press began; release returns true only while one is in progress.
        EXPECT_TRUE(e.release(1));
    }
    rounded_on();
    e.align = 0;
    EXPECT_EQ(e.text_x(), 10 + 14) << "rounded inset lround(16 * 0.9)";
}

TEST_F(Entry, ScrollingFollowsTheCaret)
{
    TextEntry e = focused_entry("", 100); // visible width 100 - 16 = 84: 10 bytes
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(e.key(XK_a, "a"));
    // The text is 112 pixels wide and 84 are visible, so it scrolls by 28, just enough to bring
    // the caret to the right inset.
    EXPECT_EQ(e.scroll_x, 14 * 8 - 84);
    EXPECT_EQ(e.text_x() + 14 * 8 - e.scroll_x, e.x2 - 8) << "caret at x2 - p";
    EXPECT_TRUE(e.key(XK_Home, ""));
    EXPECT_EQ(e.scroll_x, 0);
    EXPECT_TRUE(e.key(XK_End, ""));
    EXPECT_EQ(e.scroll_x, 28);
    EXPECT_TRUE(e.key(XK_Left, ""));
    // The caret is now at 13 * 8 = 104, or 76 after the scroll, which lies within 0 to 84. The
    // text scrolls only when the caret would leave the view.
    EXPECT_EQ(e.scroll_x, 28) << "still in view";
}

// One key press: the text, anchor and cursor before it, the key with its typed bytes, then the
// expected result. changes is how often on_change must run.
struct KeyCase {
    const char* what;
    const char* text;
    int anchor, cursor;
    unsigned keysym;
    const char* typed;
    bool consumed;
    const char* after;
    int after_cursor;
    int changes;
};

TEST_F(Entry, Keys)
{
    // An edit replaces the selection if there is one. Left and Right then do not step but collapse
    // it to its lower or upper end, whichever way it was made. Keys with nothing to do, such as
    // BackSpace at 0, are consumed without calling on_change. For typed text the first byte
    // decides: a control byte there refuses the key, while a later one is only skipped.
    const KeyCase cases[] = {
        {"type at end", "ab", 2, 2, XK_c, "c", true, "abc", 3, 1},
        {"type in the middle", "ab", 1, 1, XK_x, "x", true, "axb", 2, 1},
        {"type over a selection", "abcdef", 1, 4, XK_z, "z", true, "azef", 2, 1},
        {"typed string skips controls", "", 0, 0, XK_a, "a\tb", true, "ab", 2, 1},
        {"control byte first", "ab", 2, 2, XK_Tab, "\t", false, "ab", 2, 0},
        {"nothing typed", "ab", 2, 2, XK_F1, "", false, "ab", 2, 0},
        {"null typed", "ab", 2, 2, XK_F1, nullptr, false, "ab", 2, 0},
        {"BackSpace", "abc", 3, 3, XK_BackSpace, "\b", true, "ab", 2, 1},
        {"BackSpace at 0", "abc", 0, 0, XK_BackSpace, "\b", true, "abc", 0, 0},
        {"BackSpace a selection", "abcdef", 4, 1, XK_BackSpace, "\b", true, "aef", 1, 1},
        {"Delete", "abc", 1, 1, XK_Delete, "", true, "ac", 1, 1},
        {"Delete at the end", "abc", 3, 3, XK_Delete, "", true, "abc", 3, 0},
        {"Delete a selection", "abcdef", 2, 5, XK_Delete, "", true, "abf", 2, 1},
        {"Left with a selection", "abcdef", 5, 2, XK_Left, "", true, "abcdef", 2, 0},
        {"Left with a reversed selection", "abcdef", 2, 5, XK_Left, "", true, "abcdef", 2, 0},
        {"Right with a selection", "abcdef", 2, 5, XK_Right, "", true, "abcdef", 5, 0},
        {"Left at 0", "abc", 0, 0, XK_Left, "", true, "abc", 0, 0},
        {"Right at the end", "abc", 3, 3, XK_Right, "", true, "abc", 3, 0},
        {"Home", "abc", 1, 2, XK_Home, "", true, "abc", 0, 0},
        {"End", "abc", 1, 1, XK_End, "", true, "abc", 3, 0},
        {"Return", "abc", 1, 1, XK_Return, "\r", true, "abc", 1, 0},
        {"keypad Enter", "abc", 1, 1, XK_KP_Enter, "\r", true, "abc", 1, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextEntry e = focused_entry(c.text);
        // Replaces the caret at the end that set_text left behind.
        e.anchor = c.anchor;
        e.cursor = c.cursor;
        int changes = 0;
        e.on_change = [&changes] { ++changes; };
        EXPECT_EQ(e.key(c.keysym, c.typed), c.consumed);
        EXPECT_EQ(e.text, c.after);
        EXPECT_EQ(e.cursor, c.after_cursor);
        // A consumed key leaves no selection, so the anchor must have followed the cursor.
        if (c.consumed) {
            EXPECT_EQ(e.anchor, c.after_cursor);
        }
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(Entry, FiltersWhileTyping)
{
    TextEntry digits = focused_entry("12");
    digits.digits_only = true;
    int changes = 0;
    digits.on_change = [&changes] { ++changes; };
    EXPECT_TRUE(digits.key(XK_a, "a"));
    EXPECT_EQ(digits.text, "12");
    EXPECT_EQ(changes, 1) << "on_change runs although every byte was rejected";
    // The control byte refuses the key before digits_only matters; the rejected letter above was
    // still consumed.
    EXPECT_FALSE(digits.key(XK_Escape, "\x1b"));

    TextEntry limited = focused_entry("12");
    limited.max_length = 3;
    // The limit applies byte by byte: of "345" only the 3 finds room.
    EXPECT_TRUE(limited.key(XK_3, "345"));
    EXPECT_EQ(limited.text, "123");
    EXPECT_EQ(limited.cursor, 3);

    TextEntry upper = focused_entry("");
    upper.case_mode = 1;
    EXPECT_TRUE(upper.key(XK_q, "q"));
    EXPECT_EQ(upper.text, "Q");
}

TEST_F(Entry, ReadOnlyUnfocusedAndDisabled)
{
    TextEntry e = focused_entry("abc");
    // A read-only entry refuses the keys that edit, so they stay available to the caller, but it
    // still activates on both Enter keys and moves the caret.
    e.editable = false;
    int activations = 0;
    e.on_activate = [&activations] { ++activations; };
    EXPECT_TRUE(e.key(XK_Return, "\r"));
    EXPECT_TRUE(e.key(XK_KP_Enter, "\r"));
    EXPECT_EQ(activations, 2);
    EXPECT_FALSE(e.key(XK_BackSpace, "\b"));
    EXPECT_FALSE(e.key(XK_Delete, ""));
    EXPECT_FALSE(e.key(XK_x, "x"));
    EXPECT_TRUE(e.key(XK_Home, ""));
    EXPECT_EQ(e.text, "abc");

    TextEntry unfocused = make_widget<TextEntry>(10, 10, 200, 34);
    EXPECT_FALSE(unfocused.key(XK_x, "x"));
    TextEntry disabled = focused_entry("abc");
    disabled.enabled = false;
    EXPECT_FALSE(disabled.key(XK_x, "x"));
    EXPECT_FALSE(disabled.press(20, 20, 1));
    // Hidden before it is enabled again, so this refusal comes from visibility alone.
    disabled.visible = false;
    disabled.enabled = true;
    EXPECT_FALSE(disabled.press(20, 20, 1));
}

TEST_F(Entry, PressDragAndRelease)
{
    TextEntry e = make_widget<TextEntry>(10, 10, 200, 34);
    e.set_text("abcdef");
    // Turned off so that the check after the press shows the press switching the caret back on.
    e.caret_visible = false;
    EXPECT_FALSE(e.press(20, 20, 3));
    EXPECT_FALSE(e.focused);
    EXPECT_TRUE(e.press(18 + 8, 20, 1));
    EXPECT_TRUE(e.focused);
    EXPECT_TRUE(e.caret_visible);
    EXPECT_TRUE(e.selecting);
    EXPECT_EQ(e.cursor, 1);
    // Only the cursor follows the pointer. The anchor stays where the press put it, so 1 to 4
    // selects "bcd".
    e.drag_to(18 + 4 * 8);
    EXPECT_EQ(e.anchor, 1);
    EXPECT_EQ(e.cursor, 4);
    // Releasing another button is refused and leaves the drag running for the real release below.
    EXPECT_FALSE(e.release(3));
    EXPECT_TRUE(e.release(1));
    EXPECT_FALSE(e.selecting);
    EXPECT_FALSE(e.release(1)) << "no drag in progress";

    e.select_all_on_click = true;
    // Without the option this point would give boundary 1; with it the press selects the whole
    // text and puts the cursor at the end.
    EXPECT_TRUE(e.press(30, 20, 1));
    EXPECT_EQ(e.anchor, 0);
    EXPECT_EQ(e.cursor, 6);
}

} // namespace
