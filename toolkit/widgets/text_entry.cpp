/*
 * Edits and paints a single line of bytes. A press or drag turns a pointer x into a byte boundary,
 * a key changes the text around cursor and anchor, and draw places bytes, selection and caret from
 * the same text_x, prefix widths and scroll_x that the pointer mapping uses. Cursor and anchor are
 * byte offsets from 0 to length(), equal when nothing is selected. Input handlers only change this
 * state; painting waits for the caller's next draw.
 */
#include "toolkit/widgets/text_entry.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shapes.h"
#include "toolkit/render/text_width.h"

namespace {

bool printable(unsigned char c)
{
    // Space to tilde; control codes and bytes from 127 up are refused.
    return c >= 32 && c <= 126;
}
bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The widths of single bytes in one font, each measured once: a text's width
// is the sum of its bytes' widths, so one pass over the text gives every
// prefix's.
class ByteWidths {
public:
    // -1 marks a byte not yet measured, since 0 can be a real width.
    explicit ByteWidths(XFontStruct* font) : font_(font) { std::fill(std::begin(widths_), std::end(widths_), -1); }
    int operator()(char c)
    {
        // The cast keeps bytes from 128 up from giving a negative index where char is signed.
        int& w = widths_[static_cast<unsigned char>(c)];
        if (w < 0)
            w = text_width(font_, std::string(1, c));
        return w;
    }

private:
    XFontStruct* font_;
    int widths_[256];
};

char apply_case(int mode, char c)
{
    // Only ASCII letters change; a mode other than 1 or 2 leaves the byte as it is.
    if (mode == 1 && c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (mode == 2 && c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

} // namespace

// The base is built first, so cursor can take the size of its text (11 for the sample), and anchor
// copies cursor because it is declared after it.
TextEntry::TextEntry(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y,
                     int width, int height)
    : Widget(display_, screen_, drawable_, gc_, ui_, x, y, width, height, "GtkEntry", "Sample text"),
      cursor(static_cast<int>(text.size())), anchor(cursor),
      background(pick_colour(ThemeSlot::Background, Rgb{255, 255, 255})),
      disabled_background(pick_colour(ThemeSlot::Surface, Rgb{235, 235, 235})),
      focus_border(pick_colour(ThemeSlot::Accent, Rgb{60, 120, 200})),
      selection(pick_colour(ThemeSlot::Selection, Rgb{180, 205, 245})),
      placeholder_text(pick_colour(ThemeSlot::MutedText, Rgb{150, 150, 150})),
      disabled_text(pick_colour(ThemeSlot::MutedText, Rgb{140, 140, 140})),
      caret(pick_colour(ThemeSlot::Text, Rgb{20, 20, 20}))
{
}

int TextEntry::inset() const
{
    if (!rounded_active())
        return 8;
    // The line height is held to 0..40 before scaling: a height of 60 with a factor of 0.25 gives
    // 10, not 15.
    return static_cast<int>(
        std::lround(std::min(std::max(rounded_look.min_line_height, 0), 40) * rounded_look.text_pad_factor));
}

int TextEntry::prefix_width(int n) const
{
    if (n <= 0)
        return 0;
    return text_width(resolve_style().font, text.substr(0, static_cast<size_t>(std::min(n, length()))));
}

int TextEntry::text_x() const
{
    const int p = inset();
    if (align <= 0 || text.empty())
        return x1 + p;
    // In a field 200 wide with insets of 8, a text 100 wide leaves 84 free: centred it starts at
    // x1 + 50, right-aligned at x1 + 92. A text that fills the room starts at the left inset, and
    // scroll_x takes over.
    const int free = x2 - x1 - 2 * p - prefix_width(length());
    if (free <= 0)
        return x1 + p;
    return align == 1 ? x1 + p + free / 2 : x1 + p + free;
}

int TextEntry::nearest_boundary(int x) const
{
    // Undoes draw's placing, giving the pointer's distance from the start of the unscrolled text.
    const int a = x - text_x() + scroll_x;
    ByteWidths byte_width(resolve_style().font);
    int best = 0;
    int best_distance = std::abs(a);
    int prefix = 0;
    for (int i = 1; i <= length(); ++i) {
        prefix += byte_width(text[static_cast<size_t>(i - 1)]);
        const int d = std::abs(prefix - a);
        // A tie keeps the earlier boundary: 4 pixels into a first byte 8 wide gives 0. Pointers
        // left of the text give 0, those past its end length().
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void TextEntry::scroll_to_caret()
{
    const int c = prefix_width(cursor);
    // With room 184, a caret at 200 moves scroll_x from 0 to 16, and a caret still in view moves
    // nothing. In a field narrower than its insets room is negative; the second test then wins and
    // leaves scroll_x at the caret.
    const int room = x2 - x1 - 2 * inset();
    if (c - scroll_x > room)
        scroll_x = c - room;
    if (c < scroll_x)
        scroll_x = c;
    if (scroll_x < 0)
        scroll_x = 0;
}

void TextEntry::set_text(const std::string& s)
{
    std::string filtered;
    for (char c : s) {
        if (digits_only && !digit(c))
            continue;
        filtered += apply_case(case_mode, c);
    }
    // Cut after filtering, so dropped bytes don't count: digits only with a limit of 3 turns
    // "a1b2c34" into "123".
    if (max_length > 0 && static_cast<int>(filtered.size()) > max_length)
        filtered.resize(static_cast<size_t>(max_length));
    text = filtered;
    cursor = anchor = length();
    // Starting from 0 keeps an old offset from hiding the front of a shorter text.
    scroll_x = 0;
    scroll_to_caret();
}

bool TextEntry::press(int x, int y, int button)
{
    if (!visible || !contains(x, y) || !enabled || button != 1)
        return false;
    focused = true;
    caret_visible = true;
    if (select_all_on_click) {
        anchor = 0;
        cursor = length();
    } else {
        // Both ends meet here, and drag_to then moves the cursor alone, so the pressed boundary
        // stays the selection's fixed end.
        cursor = anchor = nearest_boundary(x);
    }
    selecting = true;
    scroll_to_caret();
    return true;
}

void TextEntry::drag_to(int x)
{
    cursor = nearest_boundary(x);
    scroll_to_caret();
}

bool TextEntry::release(int button)
{
    // True only for the release that ends a press taken by this entry.
    if (button != 1 || !selecting)
        return false;
    selecting = false;
    return true;
}

void TextEntry::delete_selection()
{
    // Anchor may lie on either side of cursor, depending on the direction of the drag.
    const int lo = std::min(anchor, cursor);
    const int hi = std::max(anchor, cursor);
    text.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    cursor = anchor = lo;
}

// BackSpace (before) or Delete; false when there was nothing to delete.
bool TextEntry::erase(bool before)
{
    if (has_selection()) {
        delete_selection();
        return true;
    }
    if (before ? cursor <= 0 : cursor >= length())
        return false;
    // BackSpace steps back first, so both keys erase the byte at cursor: in "abc" with cursor 2,
    // BackSpace removes b and Delete removes c.
    if (before)
        --cursor;
    text.erase(static_cast<size_t>(cursor), 1);
    anchor = cursor;
    return true;
}

void TextEntry::type(const char* typed)
{
    // The selection goes first so that its bytes make room under max_length: a full field with two
    // bytes selected accepts two new ones.
    if (has_selection())
        delete_selection();
    for (const char* p = typed; *p; ++p) {
        if (!printable(static_cast<unsigned char>(*p)) || (digits_only && !digit(*p)))
            continue;
        if (max_length > 0 && length() >= max_length)
            break;
        text.insert(text.begin() + cursor, apply_case(case_mode, *p));
        ++cursor;
    }
    anchor = cursor;
}

bool TextEntry::key(unsigned keysym, const char* typed)
{
    if (!focused || !enabled)
        return false;
    caret_visible = true;
    // Clearing bit 0x80 folds XK_KP_Enter (0xff8d) into XK_Return (0xff0d). Tested before
    // editable, so a read-only entry still activates.
    if ((keysym & ~0x80u) == XK_Return) {
        if (on_activate)
            on_activate();
        return true;
    }
    switch (keysym) {
    case XK_Left:
        // With a selection, the arrow collapses it to its left edge instead of stepping one byte.
        cursor = has_selection() ? std::min(anchor, cursor) : std::max(cursor - 1, 0);
        anchor = cursor;
        scroll_to_caret();
        return true;
    case XK_Right:
        cursor = has_selection() ? std::max(anchor, cursor) : std::min(cursor + 1, length());
        anchor = cursor;
        scroll_to_caret();
        return true;
    case XK_Home:
    case XK_End:
        cursor = anchor = keysym == XK_Home ? 0 : length();
        scroll_to_caret();
        return true;
    default:
        break;
    }
    // Caret movement is handled above, so it works in a read-only entry too.
    if (!editable)
        return false;
    if (keysym == XK_BackSpace || keysym == XK_Delete) {
        // The key is consumed, but on_change stays silent because the text did not change.
        if (!erase(keysym == XK_BackSpace))
            return true;
    } else {
        // Only the first byte decides whether the key is taken; type filters each one.
        if (!typed || !printable(static_cast<unsigned char>(typed[0])))
            return false;
        type(typed);
    }
    scroll_to_caret();
    if (on_change)
        on_change();
    return true;
}

// Each byte that shows inside the field is drawn on its own, at its prefix's width.
void TextEntry::draw_text_bytes(const Style& style, int tx, int base_y)
{
    ByteWidths byte_width(style.font);
    int cx = tx - scroll_x;
    for (const char c : text) {
        // A masked byte shows as a star but advances by its own width, which keeps it in step with
        // prefix_width and so with the caret and selection.
        const int w = byte_width(c);
        if (cx + w > x1 + 3 && cx < x2 - 3)
            draw_text(style, cx, base_y, masked && !reveal ? std::string("*") : std::string(1, c));
        cx += w;
    }
}

void TextEntry::draw()
{
    if (!visible)
        return;
    const Style s = resolve_style();
    Style field = s;
    field.fill = enabled ? background : disabled_background;
    field.fill_pixel = pixel(field.fill);
    field.smooth = true;
    fill_rounded_box(display, drawable, gc, field, x1, y1, x2, y2);
    if (focused) {
        Style ring = s;
        ring.border = focus_border;
        ring.border_pixel = pixel(focus_border);
        ring.smooth = true;
        ring.border_width = 2;
        outline_rounded_box(display, drawable, gc, ring, x1, y1, x2, y2);
    } else {
        outline_rounded_box(display, drawable, gc, s, x1, y1, x2, y2);
    }
    const int tx = text_x();
    if (has_selection() && (focused || !hide_selection_unfocused)) {
        const int a = prefix_width(std::min(anchor, cursor));
        const int b = prefix_width(std::max(anchor, cursor));
        // Painted before the text, which would otherwise be covered.
        fill(selection, tx + a - scroll_x, y1 + 4, b - a, y2 - y1 - 8);
    }
    Style t = s;
    if (!enabled)
        override_text(t, disabled_text);
    if (!text.empty()) {
        draw_text_bytes(t, tx, baseline(t));
    } else {
        override_text(t, placeholder_text);
        draw_text(t, tx, baseline(t), placeholder);
    }
    if (focused && enabled && caret_visible) {
        const int cx = tx + prefix_width(cursor) - scroll_x;
        XSetForeground(display, gc, pixel(caret));
        XDrawLine(display, drawable, gc, cx, y1 + 5, cx, y2 - 5);
    }
}

int TextEntry::baseline(const Style& style) const
{
    const int ascent = style.font ? style.font->ascent : 0;
    const int descent = style.font ? style.font->descent : 0;
    // Centres ascent plus descent: with y1 0, y2 30, ascent 11 and descent 3 the baseline is 19,
    // so the text spans 8 to 22.
    return y1 + (y2 - y1 + ascent - descent) / 2;
}

DrawnExtent TextEntry::drawn_extent() const
{
    if (!visible)
        return DrawnExtent{};
    BoxRect content = box_outline_extent(x1, y1, x2, y2);
    const Style s = resolve_style();
    if (XFontStruct* font = s.font) {
        const int base = baseline(s);
        // A byte is drawn when it starts before x2 - 3 and ends after x1 + 3.
        const XCharStruct& widest = font->max_bounds;
        // Takes the widest glyph at both ends: with width 9 and a smallest lbearing of -1, ink may
        // begin at x1 - 7. This must follow the test in draw_text_bytes.
        const BoxRect bytes{x1 + 3 - widest.width + std::min<int>(font->min_bounds.lbearing, 0), base - widest.ascent,
                            x2 - 3 + widest.rbearing, base + widest.descent};
        content = unite(content, text.empty() ? text_ink(font, placeholder, text_x(), base) : bytes);
    }
    return DrawnExtent{unite(content, box_shadow_extent(x1, y1, x2, y2)), content};
}
