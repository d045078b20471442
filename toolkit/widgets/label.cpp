/*
 * Lays out and paints aligned text, with optional wrapping and a highlight behind part of a single
 * line. Text flows from layout_lines, which strips markers and wraps, to each_line, which places
 * the lines in the widget's box and hands them to a callback. draw and drawn_extent both pass
 * callbacks to each_line, so the reported area rests on the same positions as the painting. No
 * layout is stored; each call works it out again from the current fields.
 */
#include "toolkit/widgets/label.h"

#include <algorithm>

#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/text_width.h"

namespace {

// Inset on each side of a line: 2 in square mode, the rounded text inset otherwise.
int line_inset(const Style& style)
{
    return rounded_active() ? rounded_text_inset(font_height(style.font)) : 2;
}

// Words cut at every single space: runs of spaces give empty words.
std::vector<std::string> split_words(const std::string& s)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while (true) {
        const size_t space = s.find(' ', pos);
        if (space == std::string::npos) {
            words.push_back(s.substr(pos));
            return words;
        }
        words.push_back(s.substr(pos, space - pos));
        pos = space + 1;
        if (pos > s.size())
            return words;
    }
}

} // namespace

std::string strip_mnemonic_markers(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // "A && B" becomes "A & B": the second '&' is skipped so that it is not taken for a marker
        // itself. A single '&' is dropped, even at the very end.
        if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

Label::Label(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y, int width,
             int height)
    : Widget(display_, screen_, drawable_, gc_, ui_, x, y, width, height, "GtkLabel", "Label"),
      disabled_text(pick_colour(ThemeSlot::MutedText, Rgb{140, 140, 140}))
{
}

std::vector<std::string> Label::layout_lines(const Style& style) const
{
    const std::string source = strip_mnemonics ? strip_mnemonic_markers(text) : text;
    if (!wrap)
        return {source};
    const int room = (x2 - x1) - 2 * line_inset(style);
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : split_words(source)) {
        // The first word is taken without a width test, so a word wider than the room gets a line
        // to itself. Empty words from leading spaces vanish here, while those inside a line keep
        // their spaces.
        if (line.empty()) {
            line = word;
            continue;
        }
        const std::string candidate = line + " " + word;
        if (text_width(style.font, candidate) <= room) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    // The last line is still pending here. Empty text also ends up here, so the result has at
    // least one line.
    lines.push_back(line);
    return lines;
}

BoxRect Label::highlight_area(const Style& style, int x, int top, int line_height) const
{
    // The casts rely on highlighted() having ruled out a negative start and an end at or before
    // the start. An end past the text is cut off by substr, and a start past it gives a span of no
    // width.
    const size_t start = static_cast<size_t>(highlight_start);
    const std::string prefix = text.substr(0, std::min(start, text.size()));
    const std::string span =
        start < text.size() ? text.substr(start, static_cast<size_t>(highlight_end - highlight_start)) : "";
    const int hx = x + text_width(style.font, prefix);
    return BoxRect{hx, top + 1, hx + text_width(style.font, span), top + line_height - 1};
}

void Label::draw_highlight(const Style& style, int x, int top, int line_height)
{
    const BoxRect h = highlight_area(style, x, top, line_height);
    fill(highlight, h.x0, h.y0, h.width(), h.height());
}

template <typename F>
void Label::each_line(const Style& style, F&& f) const
{
    const std::vector<std::string> lines = layout_lines(style);
    const int line_height = style.font ? font_height(style.font) + 2 : 14;
    const int p = line_inset(style);
    // With two 14-pixel lines in a box 100 high and v_align 0.5, the block starts (100 - 28) * 0.5
    // = 36 below y1.
    const int block_top = y1 + static_cast<int>((y2 - y1 - line_height * static_cast<int>(lines.size())) * v_align);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int top = block_top + static_cast<int>(i) * line_height;
        // A line that would cross the bottom edge is left out whole, and so are those after it,
        // which lie lower still.
        if (top + line_height > y2)
            break;
        const int w = text_width(style.font, lines[i]);
        // In a box 100 wide with inset 2, a centred line of width 40 starts at 2 + 28 = 30. Text
        // wider than the room makes the offset negative, and max then holds it at the left inset,
        // so its beginning stays in view.
        const int x = std::max(x1 + p, x1 + p + static_cast<int>((x2 - x1 - 2 * p - w) * h_align));
        f(lines[i], x, top, line_height, lines.size() == 1);
    }
}

Style Label::text_style() const
{
    Style style = resolve_style();
    if (!enabled)
        override_text(style, disabled_text);
    return style;
}

bool Label::highlighted(bool one_line) const
{
    // The highlight offsets count from the start of the whole text, so they have no direct place
    // on a wrapped line.
    return show_highlight && highlight_start >= 0 && highlight_start < highlight_end && one_line;
}

void Label::draw()
{
    if (!visible)
        return;
    const Style style = text_style();
    each_line(style, [&](const std::string& line, int x, int top, int line_height, bool one_line) {
        // The highlight is filled first, since it would otherwise cover the text.
        if (highlighted(one_line))
            draw_highlight(style, x, top, line_height);
        if (style.font)
            draw_text(style, x, top + style.font->ascent, line);
    });
}

DrawnExtent Label::drawn_extent() const
{
    if (!visible)
        return DrawnExtent{};
    const Style style = text_style();
    BoxRect area;
    each_line(style, [&](const std::string& line, int x, int top, int line_height, bool one_line) {
        if (highlighted(one_line))
            area = unite(area, highlight_area(style, x, top, line_height));
        if (style.font)
            area = unite(area, text_ink(style.font, line, x, top + style.font->ascent));
    });
    // A label casts no shadow, so both extents are the same.
    return DrawnExtent{area, area};
}
