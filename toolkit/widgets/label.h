#pragma once

#include <string>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/widgets/widget.h"

// Aligned text, optionally wrapped at spaces, with an optional highlighted span.
// Paints no background and takes no input.
class Label : public Widget {
public:
    double h_align = 0.0;
    double v_align = 0.5;
    bool wrap = false;
    bool show_highlight = false;
    bool strip_mnemonics = true;
    int highlight_start = -1;
    int highlight_end = -1;
    Rgb disabled_text;
    Rgb highlight{160, 190, 230};

    Label(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width, int height);

    std::vector<std::string> layout_lines(const Style& style) const;
    void draw();

    // Where draw may paint: its texts' ink (which may pass the box; a label
    // paints no background) and the highlight; nothing when hidden.
    DrawnExtent drawn_extent() const;

private:
    template <typename F>
    void each_line(const Style& style, F&& f) const;
    Style text_style() const;
    bool highlighted(bool one_line) const;
    BoxRect highlight_area(const Style& style, int x, int top, int line_height) const;
    void draw_highlight(const Style& style, int x, int top, int line_height);
};

// The text with '&' mnemonic markers removed; "&&" stands for one '&'.
std::string strip_mnemonic_markers(const std::string& text);
