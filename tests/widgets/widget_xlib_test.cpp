/*
 * Checks widgets built without a display or context: the geometry, names and colours their
 * constructors leave, and which points a button counts as its own. The fixture clears the theme,
 * the rounded look and its environment variable around each test, so a test may set them freely
 * and starts from the built-in colours. Widgets take their colours when constructed, so a theme
 * has to be set before the widget it should affect is built.
 */
#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"

namespace {

using WidgetRecord = PureWidgetTest;

TEST_F(WidgetRecord, ConstructorsSetGeometryNamesAndDefaults)
{
    Label label = make_widget<Label>(10, 20, 100, 30);
    EXPECT_EQ(label.x2, 110);
    EXPECT_EQ(label.y2, 50);
    EXPECT_TRUE(label.visible);
    EXPECT_TRUE(label.enabled);
    EXPECT_FALSE(label.focused);
    // The strings are copies, since most of the widgets they are read from are temporaries that
    // are gone once the table is built.
    const struct {
        std::string class_name, text, want_class, want_text;
    } kinds[] = {
        {label.class_name, label.text, "GtkLabel", "Label"},
        {make_widget<Button>(0, 0, 1, 1).class_name, make_widget<Button>(0, 0, 1, 1).text, "GtkButton", "Button"},
        {make_widget<TextEntry>(0, 0, 1, 1).class_name, make_widget<TextEntry>(0, 0, 1, 1).text, "GtkEntry",
         "Sample text"},
        {make_widget<ListView>(0, 0, 1, 1).class_name, make_widget<ListView>(0, 0, 1, 1).text, "TListView",
         "TListView"},
        {make_widget<Graph>(0, 0, 1, 1).class_name, make_widget<Graph>(0, 0, 1, 1).text, "XGraph", "Graph"},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(k.class_name, k.want_class);
        EXPECT_EQ(k.text, k.want_text);
    }
}

TEST_F(WidgetRecord, ColoursComeFromTheThemeOrBuiltIns)
{
    TextEntry plain = make_widget<TextEntry>(0, 0, 60, 34);
    EXPECT_EQ(plain.background, (Rgb{255, 255, 255}));
    EXPECT_EQ(plain.focus_border, (Rgb{60, 120, 200}));
    EXPECT_EQ(make_widget<Label>(0, 0, 1, 1).disabled_text, (Rgb{140, 140, 140}));
    current_theme = find_theme("nord");
    // Stops the test here, because the pointer is dereferenced below.
    ASSERT_NE(current_theme, nullptr);
    TextEntry themed = make_widget<TextEntry>(0, 0, 60, 34);
    EXPECT_EQ(themed.background, theme_rgb(*current_theme, ThemeSlot::Background));
    EXPECT_EQ(themed.caret, theme_rgb(*current_theme, ThemeSlot::Text));
    EXPECT_EQ(make_widget<ListView>(0, 0, 1, 1).selection, (Rgb{180, 205, 240})) << "also with a theme";
    EXPECT_EQ(make_widget<Button>(0, 0, 1, 1).disabled_text, (Rgb{140, 140, 140})) << "also with a theme";
    EXPECT_EQ(make_widget<Graph>(0, 0, 1, 1).axis, theme_rgb(*current_theme, ThemeSlot::MutedText));
}

TEST_F(WidgetRecord, HitTestIsInclusiveAndCutsCornersOnlyWhenRounded)
{
    Button b = make_widget<Button>(10, 10, 100, 40);
    // The button spans x 10 to 110 and y 10 to 50, both ends included, so x 110 hits and 111
    // misses.
    const struct {
        int x, y;
        bool square, rounded;
    } cases[] = {
        {110, 30, true, true},                                                 // right edge
        {60, 50, true, true},                                                  // bottom edge
        {111, 30, false, false}, {60, 9, false, false}, {10, 10, true, false}, // corner
        {110, 50, true, false},                                                // corner
        {60, 30, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.contains(c.x, c.y), c.square) << c.x << "," << c.y;
    rounded_on();
    for (const auto& c : cases)
        EXPECT_EQ(b.contains(c.x, c.y), c.rounded) << "rounded " << c.x << "," << c.y;
    // The variable overrides the flag still set by rounded_on: corner 10,10, refused in the loop
    // above, counts again without rebuilding the button.
    setenv("QUILLON_ROUNDED", "off", 1);
    EXPECT_TRUE(b.contains(10, 10)) << "asked at each use";
}

} // namespace
