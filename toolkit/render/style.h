#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/render/rgb.h"

// A named drawing style: four colours as pixels and as RGB, look and font.
struct Style {
    unsigned long fill_pixel = 0;
    unsigned long alt_fill_pixel = 0;
    unsigned long border_pixel = 0;
    unsigned long text_pixel = 0;
    Rgb fill;
    Rgb alt_fill;
    Rgb border;
    Rgb text;
    bool smooth = false;
    int radius = 0;
    int border_width = 1;
    XFontStruct* font = nullptr;
    std::string name;
};

// The per-window toolkit context shared by its widgets.
struct UiContext {
    std::vector<Style> styles;
    Display* display = nullptr;
    Window window = 0;
    int screen = 0;
    GC gc = nullptr;
    int current_style = 0;
};

// Registers a style; the font falls back to "fixed", then "helvetica". When none
// loads, a line says so on standard output and the style is not added.
void add_style(UiContext& ctx, const std::string& name, const Rgb& fill, const Rgb& alt_fill, const Rgb& border,
               const Rgb& text, int radius, int border_width, const std::string& font_name);

unsigned long style_pixel(Display* display, int screen, const Rgb& colour);

// The first style of that name, else the current style (reset to 0 when out of
// range), else the empty style.
Style get_style(UiContext& ctx, const std::string& name);

void destroy_styles(UiContext& ctx);

// ascent + descent; 0 without a font.
int font_height(const XFontStruct* font);

// The longest proper prefix of the text whose width with the marker fits, with
// the marker; the marker alone when none does.
std::string shorten_text(XFontStruct* font, const std::string& text, const std::string& marker,
                         const std::function<bool(int)>& fits);

// The text, or its longest prefix with "..." that fits max_width.
std::string fit_text(const Style& style, const std::string& text, int max_width);
