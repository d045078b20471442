#pragma once

#include <functional>
#include <string>

#include "toolkit/render/box_rect.h"
#include "toolkit/widgets/widget.h"

// A single-line field of bytes with caret, selection, scrolling, filters and a placeholder.
class TextEntry : public Widget {
public:
    std::string placeholder = "Type here...";
    int cursor = 0;
    int anchor = 0;
    int scroll_x = 0;
    int max_length = 0;
    bool editable = true;
    bool masked = false;
    bool reveal = false;
    int align = 0;
    int case_mode = 0;
    bool digits_only = false;
    bool hide_selection_unfocused = false;
    bool select_all_on_click = false;
    bool selecting = false;
    bool caret_visible = true;
    Rgb background;
    Rgb disabled_background;
    Rgb focus_border;
    Rgb selection;
    Rgb placeholder_text;
    Rgb disabled_text;
    Rgb caret;
    std::function<void()> on_change;
    std::function<void()> on_activate;

    TextEntry(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width,
              int height);

    int prefix_width(int n) const;
    int text_x() const;
    void scroll_to_caret();
    void set_text(const std::string& s);
    bool press(int x, int y, int button);
    void drag_to(int x);
    bool release(int button);
    bool key(unsigned keysym, const char* typed);
    void draw();
    // Where draw may paint: its framed box, and the bytes drawn whole across
    // its inner edges (the last one may pass x2), or the placeholder; nothing
    // when hidden.
    DrawnExtent drawn_extent() const;

private:
    int inset() const;
    int length() const { return static_cast<int>(text.size()); }
    int nearest_boundary(int x) const;
    bool has_selection() const { return anchor != cursor; }
    void delete_selection();
    bool erase(bool before);
    void type(const char* typed);
    void draw_text_bytes(const Style& style, int tx, int base_y);
    int baseline(const Style& style) const;
};
