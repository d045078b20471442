/*
 * Checks the main window's widgets against literal values for position, text, colour and column
 * width, and against the layout table that gives draw, press and clearing order. Most tests read
 * widgets through the global app_widgets, which the base fixture has ready when a test body
 * starts. Theme, sample history and widgets are shared globals, so a test that changes the theme
 * must rebuild the widgets before reading colours, and the theme is cleared again after each
 * fixture test. The last test feeds samples through update_views to see which view state a rebuild
 * resets.
 */
#include "tests/app/monitor_fixture.h"

#include <iterator>

#include "app/window_layout.h"

namespace {

class AppLayout : public MonitorTest {
protected:
    void TearDown() override
    {
        // The theme is a global that outlives the test. Left set, it would colour widgets built
        // for a later test, which may expect the classic colours.
        current_theme = nullptr;
        MonitorTest::TearDown();
    }
};

// Row i of the expected table is matched with row i of window_layout, so reordering either one
// fails even when every position is right.
TEST_F(AppLayout, TwelveWidgetsAtTheirPlacesWithTheirTexts)
{
    const AppWidgets& w = app_widgets;
    const struct {
        Slot slot;
        const Widget* widget;
        int x, y, width, height;
        const char* text;
    } places[] = {
        {Slot::Header, w.header(), 20, 12, 920, 26, "faultwatch -- page reclaim and major fault rate monitor"},
        {Slot::StatusLine, w.status(), 20, 40, 920, 26, "starting live watch..."},
        {Slot::Cumulative, w.cumulative(), 20, 68, 920, 26, ""},
        {Slot::Graph, w.graph(), 20, 100, 920, 190, "Graph"},
        {Slot::Table, w.table(), 20, 300, 920, 230, "TListView"},
        {Slot::TopLabel, w.top_label(), 20, 545, 45, 34, "Top:"},
        {Slot::RowsEntry, w.rows_entry(), 70, 545, 60, 34, "20"},
        {Slot::Refresh, w.refresh(), 150, 545, 100, 34, "Refresh"},
        {Slot::Stop, w.stop(), 260, 545, 80, 34, "Stop"},
        {Slot::Example, w.example(), 350, 545, 180, 34, "Show example data"},
        {Slot::Selftest, w.selftest(), 540, 545, 165, 34, "Run selftest"},
        {Slot::Footer, w.footer(), 20, 600, 920, 28, ""},
    };
    // Stops here on a mismatch, because the loop uses the same index for both tables.
    ASSERT_EQ(std::size(places), static_cast<size_t>(slot_count));
    for (size_t i = 0; i < std::size(places); ++i) {
        const auto& p = places[i];
        const LayoutRow& row = window_layout[i];
        EXPECT_EQ(row.slot, p.slot) << "draw order, row " << i;
        EXPECT_EQ(app_widget(p.slot), p.widget) << p.text;
        EXPECT_EQ(row.x, p.x) << p.text;
        EXPECT_EQ(row.y, p.y) << p.text;
        EXPECT_EQ(row.width, p.width) << p.text;
        EXPECT_EQ(row.height, p.height) << p.text;
        // Fatal, unlike the checks around it, since the lines below dereference the widget.
        ASSERT_NE(p.widget, nullptr) << p.text;
        EXPECT_EQ(p.widget->x1, p.x) << p.text;
        EXPECT_EQ(p.widget->y1, p.y) << p.text;
        // Widgets keep two corners where the layout keeps a size: the header runs from x1 20 to x2
        // 940, a width of 920.
        EXPECT_EQ(p.widget->x2 - p.widget->x1, p.width) << p.text;
        EXPECT_EQ(p.widget->y2 - p.widget->y1, p.height) << p.text;
        EXPECT_EQ(p.widget->text, p.text);
    }
    // Only the presence of a handler is tested; none is called.
    for (const Button* b : {w.refresh(), w.stop(), w.example(), w.selftest()})
        EXPECT_TRUE(static_cast<bool>(b->on_click)) << b->text;
    EXPECT_EQ(w.rows_entry()->placeholder, "");
    EXPECT_TRUE(w.graph()->series.empty());
    EXPECT_EQ(w.graph()->view_first, 0);
    EXPECT_EQ(w.graph()->view_count, 0);

    // The widths add up to 830, which fits the table's 920.
    const std::vector<std::pair<std::string, int>> columns = {
        {"SAMPLE", 60},     {"T(s)", 60},         {"PGFAULT/s", 95},    {"PGMAJFLT/s", 95}, {"SCAN_KSW/s", 95},
        {"SCAN_DIR/s", 95}, {"STEAL_KSW/s", 100}, {"STEAL_DIR/s", 100}, {"SPARK", 130}};
    ASSERT_EQ(w.table()->columns.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(w.table()->columns[i].name, columns[i].first);
        EXPECT_EQ(w.table()->columns[i].width, columns[i].second);
    }
}

// Presses go to the buttons, then the rows entry, the graph and the table; the
// classic frame clears the status, cumulative and footer labels and the rows entry.
TEST(WindowLayout, DispatchAndClassicClearingOrders)
{
    const DispatchOrder& order = dispatch_order();
    EXPECT_EQ(std::vector<Slot>(order.slots, order.slots + order.count),
              (std::vector<Slot>{Slot::Refresh, Slot::Stop, Slot::Example, Slot::Selftest, Slot::RowsEntry, Slot::Graph,
                                 Slot::Table}));
    // Header is a filler that the expected list does not contain, so a position no row claims
    // shows up in the final comparison.
    std::vector<Slot> cleared(4, Slot::Header);
    int count = 0;
    for (const LayoutRow& row : window_layout)
        if (row.classic_clear >= 0) {
            // A negative classic_clear means the row is not cleared; the upper bound must hold
            // before the value is used as an index.
            ASSERT_LT(row.classic_clear, 4);
            cleared[static_cast<size_t>(row.classic_clear)] = row.slot;
            ++count;
        }
    // Catches two rows sharing a position, where the later would overwrite the earlier unnoticed.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(cleared, (std::vector<Slot>{Slot::StatusLine, Slot::Cumulative, Slot::Footer, Slot::RowsEntry}));
}

TEST_F(AppLayout, ThemeColoursOnlyWithATheme)
{
    const AppWidgets& w = app_widgets;
    EXPECT_EQ(w.status()->highlight, (Rgb{160, 190, 230}));
    EXPECT_EQ(w.table()->background, (Rgb{255, 255, 255}));
    EXPECT_EQ(w.table()->selection, (Rgb{180, 205, 240}));
    EXPECT_EQ(w.graph()->grid, (Rgb{225, 225, 225}));

    current_theme = find_theme("nord");
    ASSERT_NE(current_theme, nullptr);
    // Setting the theme does not recolour existing widgets here; they are made again, and w, a
    // reference to the global, then reaches the new ones.
    recreate_app_widgets();
    const Theme& t = *current_theme;
    const auto slot = [&](ThemeSlot s) { return theme_rgb(t, s); };
    for (const Label* label : {w.header(), w.status(), w.cumulative(), w.top_label(), w.footer()})
        EXPECT_EQ(label->highlight, slot(ThemeSlot::Surface)) << label->text;
    EXPECT_EQ(w.graph()->background, slot(ThemeSlot::Background));
    EXPECT_EQ(w.graph()->grid, slot(ThemeSlot::Border));
    EXPECT_EQ(w.graph()->axis, slot(ThemeSlot::MutedText));
    EXPECT_EQ(w.table()->background, slot(ThemeSlot::Surface));
    EXPECT_EQ(w.table()->selection, slot(ThemeSlot::Selection));
    EXPECT_EQ(w.table()->grid, slot(ThemeSlot::Border));
    EXPECT_EQ(w.table()->disabled_text, slot(ThemeSlot::Text));
    EXPECT_EQ(w.rows_entry()->background, slot(ThemeSlot::Surface));
}

TEST_F(AppLayout, LabelTextClearsTheHighlight)
{
    Label& status = *app_widgets.status();
    status.highlight_start = 2;
    status.highlight_end = 5;
    set_label_text(&status, "stopped");
    EXPECT_EQ(status.text, "stopped");
    // -1 at both ends means no highlight, so a range chosen in the old text cannot carry over to
    // the new one.
    EXPECT_EQ(status.highlight_start, -1);
    EXPECT_EQ(status.highlight_end, -1);
    set_label_text(nullptr, "no label yet"); // before the widgets exist
}

TEST_F(AppLayout, RebuildUndoesZoomSelectionAndColumnChanges)
{
    const AppWidgets& w = app_widgets;
    for (int i = 1; i <= 30; ++i)
        append_sample(sample_history, rates_of(i, i), i);
    update_views();
    // Each value differs from its default, so the checks after the second update prove a reset.
    w.graph()->view_first = 3;
    w.graph()->view_count = 7;
    w.table()->selected = 4;
    w.table()->first_visible = 2;
    w.table()->columns = {{"X", 10}};
    update_views();
    EXPECT_EQ(w.graph()->view_first, 0);
    EXPECT_EQ(w.graph()->view_count, 0);
    EXPECT_EQ(w.table()->selected, 0);
    EXPECT_EQ(w.table()->first_visible, 0);
    ASSERT_EQ(w.table()->columns.size(), 9u);
    EXPECT_EQ(w.table()->columns[8].name, "SPARK");
    EXPECT_EQ(w.table()->rows.size(), 20u) << "the rows entry's 20";
    // Of samples 1 to 30 the table keeps the last 20, oldest first: 30 - 20 + 1 = 11.
    EXPECT_EQ(w.table()->rows[0][0], "11");
}

} // namespace
