// Every field a widget's draw reads, changed alone, changes its fingerprint:
// a frame that leaves a widget as it was because its fingerprint held must
// never miss a change a user would see.
#include <functional>
#include <vector>

#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"
#include "toolkit/widgets/widget_fingerprint.h"

namespace {

// One way to alter a widget: change edits it in place, or edits state it draws from outside
// itself, such as a style in its context or the global rounded look. The field text is used just
// to name the entry when an expectation fails.
template <class W>
struct FieldChange {
    const char* field;
    std::function<void(W&)> change;
};

// What every widget's draw reads: the leading fields, the resolved style, the look.
template <class W>
std::vector<FieldChange<W>> common_changes()
{
    // An entry tests something only if it lands on a value other than the starting one, which is
    // why flags are toggled and coordinates incremented; a fixed value such as 77 must stay
    // different from what the constructor or prepare leaves. The style entries write through w.ui
    // to styles[0], so the widget needs a context holding at least one style. The font entry
    // stores the widget's own address as a distinct non-null pointer; there is no real font behind
    // it to read.
    return {
        {"drawable", [](W& w) { w.drawable = 77; }},
        {"x1", [](W& w) { w.x1 += 1; }},
        {"y1", [](W& w) { w.y1 += 1; }},
        {"x2", [](W& w) { w.x2 += 1; }},
        {"y2", [](W& w) { w.y2 += 1; }},
        {"text", [](W& w) { w.text += "!"; }},
        {"style_name", [](W& w) { w.style_name = "dark"; }},
        {"visible", [](W& w) { w.visible = !w.visible; }},
        {"enabled", [](W& w) { w.enabled = !w.enabled; }},
        {"focused", [](W& w) { w.focused = !w.focused; }},
        {"style fill_pixel", [](W& w) { w.ui->styles[0].fill_pixel = 1; }},
        {"style alt_fill_pixel", [](W& w) { w.ui->styles[0].alt_fill_pixel = 1; }},
        {"style border_pixel", [](W& w) { w.ui->styles[0].border_pixel = 1; }},
        {"style text_pixel", [](W& w) { w.ui->styles[0].text_pixel = 1; }},
        {"style fill",
         [](W& w) {
             // The Rgb colour and the pixel value of the same style part are altered by separate
             // entries, so a fingerprint that took in just one of the two would fail.
             w.ui->styles[0].fill = Rgb{1, 2, 3};
         }},
        {"style border",
         [](W& w) {
             w.ui->styles[0].border = Rgb{1, 2, 3};
         }},
        {"style text",
         [](W& w) {
             w.ui->styles[0].text = Rgb{1, 2, 3};
         }},
        {"style smooth", [](W& w) { w.ui->styles[0].smooth = !w.ui->styles[0].smooth; }},
        {"style radius", [](W& w) { w.ui->styles[0].radius = 9; }},
        {"style border_width", [](W& w) { w.ui->styles[0].border_width = 3; }},
        {"style font", [](W& w) { w.ui->styles[0].font = reinterpret_cast<XFontStruct*>(&w); }},
        {"rounded look", [](W&) { rounded_look.enabled = !rounded_look.enabled; }},
    };
}

// Holds the loop that the tests below share. reset() comes from PureWidgetTest and clears the
// theme, the rounded look and its environment variable.
class WidgetFingerprint : public PureWidgetTest {
protected:
    // Each change alone, on a fresh widget, against a fresh context.
    template <class W>
    void expect_each_change_counts(const std::vector<FieldChange<W>>& own, const std::function<void(W&)>& prepare)
    {
        // A widget type's own entries run after the common ones, so each widget test also repeats
        // the shared list for that type.
        std::vector<FieldChange<W>> all = common_changes<W>();
        all.insert(all.end(), own.begin(), own.end());
        for (const FieldChange<W>& c : all) {
            // SetUp runs once per test, not per entry, so the globals are cleared here too.
            // Without this the rounded look entry would leave its flag flipped for the type's own
            // entries that follow it.
            reset();
            // Declared before the widget so that it outlives it: w.ui points here.
            UiContext ctx;
            // The context's single style, at the index the common entries write to. The widget
            // must resolve to it, or altering its colours would not show in the fingerprint.
            Style s;
            s.name = "default";
            ctx.styles.push_back(s);
            // Built without a display. The last four arguments are position and size, so x2 starts
            // at 20 + 400 = 420 and y2 at 30 + 200 = 230.
            W w(nullptr, 0, 5, nullptr, &ctx, 20, 30, 400, 200);
            // Runs before the first fingerprint, so its edits are part of both sides. Run later,
            // it could itself cause the difference and hide a field that is not counted.
            prepare(w);
            const uint64_t before = widget_fingerprint(w);
            c.change(w);
            // EXPECT rather than ASSERT lets the loop go on, so one run names all the fields that
            // are not counted.
            EXPECT_NE(widget_fingerprint(w), before) << c.field;
        }
    }
};

TEST_F(WidgetFingerprint, LabelFields)
{
    // The widget type is spelled out because it cannot be deduced from a braced list and a lambda.
    // The prepared text has eight bytes, so the highlight positions 1 and 3 fall inside it, and
    // its ampersand gives strip_mnemonics something to act on.
    expect_each_change_counts<Label>(
        {
            {"h_align", [](Label& w) { w.h_align = 0.5; }},
            {"v_align", [](Label& w) { w.v_align = 0; }},
            {"wrap", [](Label& w) { w.wrap = !w.wrap; }},
            {"show_highlight", [](Label& w) { w.show_highlight = !w.show_highlight; }},
            {"strip_mnemonics", [](Label& w) { w.strip_mnemonics = !w.strip_mnemonics; }},
            {"highlight_start", [](Label& w) { w.highlight_start = 1; }},
            {"highlight_end", [](Label& w) { w.highlight_end = 3; }},
            {"disabled_text",
             [](Label& w) {
                 w.disabled_text = Rgb{1, 2, 3};
             }},
            {"highlight",
             [](Label& w) {
                 w.highlight = Rgb{1, 2, 3};
             }},
        },
        [](Label& w) { w.text = "a &label"; });
}

TEST_F(WidgetFingerprint, ButtonFields)
{
    // A button needs no preparation, but an empty std::function would not do in place of the empty
    // lambda: calling one throws std::bad_function_call.
    expect_each_change_counts<Button>(
        {
            {"pressed", [](Button& w) { w.pressed = !w.pressed; }},
            {"inner_outline", [](Button& w) { w.inner_outline = !w.inner_outline; }},
            {"disabled_text",
             [](Button& w) {
                 w.disabled_text = Rgb{1, 2, 3};
             }},
        },
        [](Button&) {});
}

TEST_F(WidgetFingerprint, TextEntryFields)
{
    expect_each_change_counts<TextEntry>(
        {
            {"placeholder", [](TextEntry& w) { w.placeholder = "other"; }},
            {"cursor", [](TextEntry& w) { w.cursor = 2; }},
            {"anchor", [](TextEntry& w) { w.anchor = 2; }},
            {"scroll_x", [](TextEntry& w) { w.scroll_x = 4; }},
            {"masked", [](TextEntry& w) { w.masked = !w.masked; }},
            {"reveal", [](TextEntry& w) { w.reveal = !w.reveal; }},
            {"align", [](TextEntry& w) { w.align = 1; }},
            {"hide_selection_unfocused",
             [](TextEntry& w) { w.hide_selection_unfocused = !w.hide_selection_unfocused; }},
            {"caret_visible", [](TextEntry& w) { w.caret_visible = !w.caret_visible; }},
            {"background",
             [](TextEntry& w) {
                 w.background = Rgb{1, 2, 3};
             }},
            {"disabled_background",
             [](TextEntry& w) {
                 w.disabled_background = Rgb{1, 2, 3};
             }},
            {"focus_border",
             [](TextEntry& w) {
                 w.focus_border = Rgb{1, 2, 3};
             }},
            {"selection",
             [](TextEntry& w) {
                 w.selection = Rgb{1, 2, 3};
             }},
            {"placeholder_text",
             [](TextEntry& w) {
                 w.placeholder_text = Rgb{1, 2, 3};
             }},
            {"disabled_text",
             [](TextEntry& w) {
                 w.disabled_text = Rgb{1, 2, 3};
             }},
            {"caret",
             [](TextEntry& w) {
                 w.caret = Rgb{1, 2, 3};
             }},
        },
        [](TextEntry& w) {
            // Five characters put position 2, used for both cursor and anchor, inside the text.
            w.set_text("12345");
            // Set before the first fingerprint, so caret, selection and focus_border are altered
            // on a focused entry; the common focused entry then turns it off.
            w.focused = true;
        });
}

TEST_F(WidgetFingerprint, ListViewFields)
{
    // Relies on the sample content the constructor fills in: at least two columns, and at least
    // three rows with two cells in the third. With less, these entries would index out of range.
    // The added row has a single cell, fewer than there are columns.
    expect_each_change_counts<ListView>(
        {
            {"mode", [](ListView& w) { w.mode = List; }},
            {"a column's name", [](ListView& w) { w.columns[1].name = "Bytes"; }},
            {"a column's width", [](ListView& w) { w.columns[1].width += 1; }},
            {"another column", [](ListView& w) { w.add_column("More", 40); }},
            {"a cell", [](ListView& w) { w.rows[2][1] = "13 KB"; }},
            {"another row", [](ListView& w) { w.rows.push_back({"eta"}); }},
            {"selected", [](ListView& w) { w.selected = 3; }},
            {"first_visible", [](ListView& w) { w.first_visible = 1; }},
            {"header_height", [](ListView& w) { w.header_height += 1; }},
            {"row_height", [](ListView& w) { w.row_height += 1; }},
            {"background",
             [](ListView& w) {
                 w.background = Rgb{1, 2, 3};
             }},
            {"selection",
             [](ListView& w) {
                 w.selection = Rgb{1, 2, 3};
             }},
            {"grid",
             [](ListView& w) {
                 w.grid = Rgb{1, 2, 3};
             }},
            {"disabled_text",
             [](ListView& w) {
                 w.disabled_text = Rgb{1, 2, 3};
             }},
        },
        [](ListView&) {});
}

TEST_F(WidgetFingerprint, GraphFields)
{
    // Relies on constructed content as well: three or more candles in series[0], four or more
    // values in series[1], and at least one x label. The crosshair is switched on beforehand so
    // that the pointer entries move one that is in use; the crosshair entry then switches it off.
    expect_each_change_counts<Graph>(
        {
            {"a series' name", [](Graph& w) { w.series[0].name = "other"; }},
            {"a series' colour",
             [](Graph& w) {
                 w.series[0].colour = Rgb{1, 2, 3};
             }},
            {"a series' kind", [](Graph& w) { w.series[0].kind = OhlcBars; }},
            {"a value", [](Graph& w) { w.series[1].values[3] += 1; }},
            {"a candle", [](Graph& w) { w.series[0].candles[2].close += 1; }},
            {"rising",
             [](Graph& w) {
                 w.series[0].rising = Rgb{1, 2, 3};
             }},
            {"falling",
             [](Graph& w) {
                 w.series[0].falling = Rgb{1, 2, 3};
             }},
            {"another series",
             [](Graph& w) {
                 w.add_series("third", Rgb{1, 2, 3}, {1, 2});
             }},
            {"x_labels", [](Graph& w) { w.x_labels[0] = "0s"; }},
            {"view_first", [](Graph& w) { w.view_first = 2; }},
            {"view_count", [](Graph& w) { w.view_count = 5; }},
            {"auto_range", [](Graph& w) { w.auto_range = !w.auto_range; }},
            {"fixed_min", [](Graph& w) { w.fixed_min = -3; }},
            {"fixed_max", [](Graph& w) { w.fixed_max = 30; }},
            {"min_margin", [](Graph& w) { w.min_margin += 1; }},
            {"bottom_margin", [](Graph& w) { w.bottom_margin += 1; }},
            {"crosshair", [](Graph& w) { w.crosshair = !w.crosshair; }},
            {"pointer_x", [](Graph& w) { w.pointer_x += 1; }},
            {"pointer_y", [](Graph& w) { w.pointer_y += 1; }},
            {"background",
             [](Graph& w) {
                 w.background = Rgb{1, 2, 3};
             }},
            {"grid",
             [](Graph& w) {
                 w.grid = Rgb{1, 2, 3};
             }},
            {"axis",
             [](Graph& w) {
                 w.axis = Rgb{1, 2, 3};
             }},
        },
        [](Graph& w) { w.crosshair = true; });
}

} // namespace
