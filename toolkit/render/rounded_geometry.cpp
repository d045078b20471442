/*
 * Works out radii, text insets, hit tests and colour shades for rounded boxes from the parameters
 * in rounded_look. The radii and the inset all start from line_height, so they grow with the font
 * only up to 40 pixels.
 */
#include "toolkit/render/rounded_geometry.h"

#include <algorithm>
#include <cmath>

#include "toolkit/render/rounded_look.h"

namespace {

int line_height(int font_height)
{
    return std::min(std::max(rounded_look.min_line_height, font_height), 40);
}

int capped(long r, int width, int height)
{
    // The outer max keeps a negative width or height from giving a negative radius.
    return std::max(static_cast<int>(std::min<long>(r, std::min(width, height) / 2)), 0);
}

int adjust(int c, double f)
{
    return static_cast<int>(std::lround(c + f));
}

} // namespace

int corner_radius(int width, int height, int font_height)
{
    // Either side alone makes a box big. By the default factors a 300 x 30 box with font height 20
    // gets 22, which capped cuts to 15.
    double f = height >= 90 || width >= 300 ? rounded_look.large_radius_factor : rounded_look.small_radius_factor;
    return capped(std::lround(line_height(font_height) * f), width, height);
}

int button_radius(int width, int height, int font_height)
{
    return capped(std::lround(line_height(font_height) * rounded_look.small_radius_factor), width, height);
}

int rounded_text_inset(int font_height)
{
    return std::max(2, static_cast<int>(std::lround(line_height(font_height) * rounded_look.text_pad_factor)));
}

bool point_in_rounded_box(int px, int py, int x1, int y1, int x2, int y2, int radius)
{
    if (px < x1 || px > x2 || py < y1 || py > y2)
        return false;
    if (!rounded_active() || radius <= 0)
        return true;
    const int l = std::min(std::min(x2 - x1, y2 - y1) / 2, radius);
    // The nearest point of the box shrunk by l on each side. Only near a corner are both offsets
    // nonzero: in a box from 0 to 20 with radius 5, point (1, 1) is measured from (5, 5), and 32 >
    // 25 puts it outside.
    const int cx = px < x1 + l ? x1 + l : px < x2 - l ? px : x2 - l;
    const int cy = py < y1 + l ? y1 + l : py < y2 - l ? py : y2 - l;
    const long dx = px - cx;
    const long dy = py - cy;
    return dx * dx + dy * dy <= static_cast<long>(l) * l;
}

Rgb lighten(const Rgb& c)
{
    const double f = rounded_look.lighten;
    // Each channel goes a share of the way to 255: with 0.07, 0 becomes 18 and 255 stays.
    return Rgb{adjust(c.red, (255 - c.red) * f), adjust(c.green, (255 - c.green) * f),
               adjust(c.blue, (255 - c.blue) * f)};
}

Rgb darken(const Rgb& c)
{
    const double f = rounded_look.darken;
    return Rgb{adjust(c.red, -c.red * f), adjust(c.green, -c.green * f), adjust(c.blue, -c.blue * f)};
}

Rgb dim(const Rgb& c)
{
    return Rgb{adjust(c.red, -c.red * 0.22), adjust(c.green, -c.green * 0.22), adjust(c.blue, -c.blue * 0.22)};
}

int floor_div(int a, int b)
{
    int q = a / b;
    // Division truncates toward zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3, corrected to -4. b must not be 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
