/*
 * Holds one small picture as shapes in a 48 by 48 space and renders it both as ARGB pixels of a
 * requested size and as SVG text. The two renderings read the same constants, so changing a shape
 * changes both. Pixels test the shapes from the top down and stop at the first hit, while the SVG
 * writes them from the bottom up; a new shape needs its matching place in both orders.
 */
#include "app/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The SVG header repeats this size as literal text, so the two have to change together.
constexpr double units = 48.0;

struct IconRgb {
    int r, g, b;
};

struct RoundedRect {
    double x, y, w, h, radius;
    IconRgb fill;
};

struct Point {
    double x, y;
};

// Painted in this order.
const RoundedRect tile{2, 2, 44, 44, 9, {0x2e, 0x34, 0x40}};
// Both bars end at y = 40 (30 + 10 and 22 + 18), which gives them a common baseline.
const RoundedRect bars[] = {
    {10, 30, 7, 10, 1.5, {0x5e, 0x81, 0xac}},
    {31, 22, 7, 18, 1.5, {0xbf, 0x61, 0x6a}},
};
// Neighbouring points must differ, because on_line divides by the squared length of each segment.
const Point rate_line[] = {{8, 24}, {16, 18}, {23, 26}, {31, 10}, {40, 16}};
constexpr double line_width = 3.5;
const IconRgb line_colour{0xeb, 0xcb, 0x8b};

bool inside_rounded(const RoundedRect& r, double x, double y)
{
    if (x < r.x || y < r.y || x > r.x + r.w || y > r.y + r.h)
        return false;
    // Clamping finds the nearest point of the box shrunk by the radius. For the tile that box runs
    // from 11 to 37: (3, 3) is 64 + 64 = 128 from (11, 11), more than 81, so outside; (3, 24) is
    // 64 from (11, 24), so inside. The radius may not exceed half of either side, or the clamp
    // bounds would cross.
    const double cx = std::clamp(x, r.x + r.radius, r.x + r.w - r.radius);
    const double cy = std::clamp(y, r.y + r.radius, r.y + r.h - r.radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r.radius * r.radius;
}

// Round caps and joins: the union of capsules around the segments.
bool on_line(double x, double y)
{
    const double half = line_width / 2;
    for (size_t i = 0; i + 1 < sizeof rate_line / sizeof rate_line[0]; ++i) {
        const Point a = rate_line[i];
        const Point b = rate_line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Position of the nearest point along the segment, 0 at a and 1 at b. For (8, 18) and the
        // first segment it is 36 / 100 = 0.36. The clamp keeps it on the segment, which is what
        // rounds the ends.
        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double px = a.x + t * dx - x, py = a.y + t * dy - y;
        if (px * px + py * py <= half * half)
            return true;
    }
    return false;
}

// The colour of the topmost shape at a point, and whether any covers it.
bool colour_at(double x, double y, IconRgb& out)
{
    if (on_line(x, y)) {
        out = line_colour;
        return true;
    }
    for (const RoundedRect& bar : bars)
        if (inside_rounded(bar, x, y)) {
            out = bar.fill;
            return true;
        }
    if (inside_rounded(tile, x, y)) {
        out = tile.fill;
        return true;
    }
    return false;
}

std::string hex(IconRgb c)
{
    // Room for "#", six digits and the terminator, which holds while each channel is within 0 to
    // 255.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string svg_rect(const RoundedRect& r)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                  r.x, r.y, r.w, r.h, r.radius, hex(r.fill).c_str());
    return buf;
}

} // namespace

std::vector<uint32_t> icon_argb(int size)
{
    constexpr int grid = 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const double scale = units / size;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    IconRgb c{};
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel. At size 24 the scale is 2, so the first sample is at
                    // 0.25.
                    if (!colour_at((px + (sx + 0.5) / grid) * scale, (py + (sy + 0.5) / grid) * scale, c))
                        continue;
                    ++covered;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            // Avoids dividing by zero below; the pixel keeps its initial 0, fully transparent.
            if (!covered)
                continue;
            // Averaging over covered samples only keeps edge colours from darkening; coverage goes
            // into alpha alone. With 4 of 16 samples covered, alpha is 64 and the colour stays at
            // full strength, not premultiplied.
            const auto mean = [covered](int sum) { return static_cast<uint32_t>(std::lround(double(sum) / covered)); };
            const uint32_t alpha = static_cast<uint32_t>(std::lround(255.0 * covered / (grid * grid)));
            pixels[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] =
                alpha << 24 | mean(r) << 16 | mean(g) << 8 | mean(b);
        }
    return pixels;
}

std::string icon_svg()
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
    // Later SVG elements paint over earlier ones, so the tile goes first and the line last.
    svg += svg_rect(tile);
    for (const RoundedRect& bar : bars)
        svg += svg_rect(bar);
    char stroke[160];
    std::snprintf(stroke, sizeof stroke,
                  "  <polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linecap=\"round\" "
                  "stroke-linejoin=\"round\" points=\"",
                  hex(line_colour).c_str(), line_width);
    svg += stroke;
    for (size_t i = 0; i < sizeof rate_line / sizeof rate_line[0]; ++i) {
        char buf[32];
        // The separator precedes each point but the first, giving "8,24 16,18" and so on.
        std::snprintf(buf, sizeof buf, "%s%g,%g", i ? " " : "", rate_line[i].x, rate_line[i].y);
        svg += buf;
    }
    return svg + "\"/>\n</svg>\n";
}
