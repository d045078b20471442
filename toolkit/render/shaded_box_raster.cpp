#include "toolkit/render/shaded_box_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/render/pixel_index.h"

namespace {

struct Colour {
    double r;
    double g;
    double b;
};

bool operator==(const Colour& a, const Colour& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

double smooth(double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return t * t * (3 - 2 * t);
}

uint32_t pack(long r, long g, long b)
{
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// The gradient colour of box row y, rounded per channel.
Colour row_colour(const ShadedBoxSpec& s, int y)
{
    double t = s.height < 2 ? 0 : std::clamp(static_cast<double>(y) / (s.height - 1), 0.0, 1.0);
    return Colour{static_cast<double>(std::lround(s.top.red + (s.bottom.red - s.top.red) * t)),
                  static_cast<double>(std::lround(s.top.green + (s.bottom.green - s.top.green) * t)),
                  static_cast<double>(std::lround(s.top.blue + (s.bottom.blue - s.top.blue) * t))};
}

bool in_interior(const ShadedBoxSpec& s, int x, int y)
{
    const int bw = s.border_width;
    return s.radius < x && x < s.width - s.radius - 1 && bw < y && y < s.height - bw - 1 && bw < x &&
           x < s.width - bw - 1;
}

// What one pixel outside the interior is made of.
struct EdgeSample {
    double shadow;
    double coverage;
    Colour face;
};

EdgeSample edge_sample(const ShadedBoxSpec& s, int x, int y, const Colour& g)
{
    EdgeSample e{0, 0, g};
    if (s.shadow_alpha > 0) {
        double blur = s.shadow_blur > 0 ? s.shadow_blur : 1;
        double sd_shadow = rounded_box_distance(x + 0.5, y + 0.5 - s.shadow_offset_y, s.width, s.height, s.radius);
        e.shadow = s.shadow_alpha * smooth(0.5 - sd_shadow / blur);
    }
    double sd = rounded_box_distance(x + 0.5, y + 0.5, s.width, s.height, s.radius);
    e.coverage = std::min(0.5 - sd, 1.0);
    const int bw = s.border_width;
    if (bw > 0 && sd > -bw) {
        double band = std::clamp((sd + bw) / bw, 0.0, 1.0);
        e.face = Colour{static_cast<double>(std::lround(g.r + (s.border.red - g.r) * band)),
                        static_cast<double>(std::lround(g.g + (s.border.green - g.g) * band)),
                        static_cast<double>(std::lround(g.b + (s.border.blue - g.b) * band))};
    }
    return e;
}

uint32_t argb_word(const EdgeSample& e)
{
    const double a = e.coverage;
    const double s = e.shadow;
    if (a <= 0)
        return s > 0 ? static_cast<uint32_t>(std::lround(255 * s)) << 24 : 0;
    double o = s * (1 - a) + a;
    return static_cast<uint32_t>(std::lround(255 * o)) << 24 |
           pack(std::lround(e.face.r * a / o), std::lround(e.face.g * a / o), std::lround(e.face.b * a / o));
}

uint32_t opaque_word(const EdgeSample& e, const Rgb& background)
{
    const double s = e.shadow;
    double br = static_cast<double>(std::lround(background.red - background.red * s));
    double bg = static_cast<double>(std::lround(background.green - background.green * s));
    double bb = static_cast<double>(std::lround(background.blue - background.blue * s));
    const double a = e.coverage;
    if (a <= 0)
        return pack(static_cast<long>(br), static_cast<long>(bg), static_cast<long>(bb));
    return pack(std::lround((e.face.r - br) * a + br), std::lround((e.face.g - bg) * a + bg),
                std::lround((e.face.b - bb) * a + bb));
}

// How far p lies beyond the straight part of a side extent long with corners
// of radius r, along one axis: the term both distances below are made of.
double axis_excess(double p, int extent, int r)
{
    return std::fabs(p - extent / 2.0) - (extent / 2.0 - r);
}

// In row y, every pixel whose axis_excess across is at most this has the same
// edge sample: its distances to the box and to the shadow take nothing from x.
double flat_excess(const ShadedBoxSpec& s, int y)
{
    double flat = std::min(axis_excess(y + 0.5, s.height, s.radius), 0.0);
    if (s.shadow_alpha > 0)
        flat = std::min(flat, axis_excess(y + 0.5 - s.shadow_offset_y, s.height, s.radius));
    return flat;
}

uint32_t face_word(const Colour& g, uint32_t interior_alpha)
{
    return interior_alpha | pack(static_cast<long>(g.r), static_cast<long>(g.g), static_cast<long>(g.b));
}

// The first image column of row y's interior (image columns from box column
// -margin on), or count when the row has none.
int interior_start(const ShadedBoxSpec& s, int y, int margin, int count)
{
    const int bw = s.border_width;
    const int first = std::max(s.radius, bw) + 1;
    if (y <= bw || y >= s.height - bw - 1 || first > s.width - first - 1)
        return count;
    return first + margin;
}

// The words of box row y, count image columns from box column -margin on.
// A row is its own mirror image, so its left half is sampled and copied
// across; its interior is the face, and its flat stretch is sampled once.
template <typename EdgeWord>
void rasterise_row(const ShadedBoxSpec& s, int y, int margin, uint32_t interior_alpha, EdgeWord edge_word,
                   uint32_t* row, int count)
{
    const Colour g = row_colour(s, y);
    const double flat = flat_excess(s, y);
    const int half = (count + 1) / 2;
    const int inside = std::min(interior_start(s, y, margin, count), half);
    bool flat_sampled = false;
    uint32_t flat_word = 0;
    for (int i = 0; i < inside; ++i) {
        const int x = i - margin;
        if (axis_excess(x + 0.5, s.width, s.radius) > flat) {
            row[i] = edge_word(edge_sample(s, x, y, g));
        } else {
            if (!flat_sampled)
                flat_word = edge_word(edge_sample(s, x, y, g));
            flat_sampled = true;
            row[i] = flat_word;
        }
    }
    std::fill(row + inside, row + half, face_word(g, interior_alpha));
    for (int i = half; i < count; ++i)
        row[i] = row[count - 1 - i];
}

// Whether every sample of row y takes nothing from y but its colour: the row
// has an interior, and along its sampled columns the distances to the box
// and to the shadow come from x alone (what the row is across, not along).
bool straight_row(const ShadedBoxSpec& s, int y, int margin, int count)
{
    const int start = interior_start(s, y, margin, count);
    if (start == count)
        return false;
    const int inside = std::min(start, (count + 1) / 2);
    const double across = std::min(axis_excess(inside - 1 - margin + 0.5, s.width, s.radius), 0.0);
    if (axis_excess(y + 0.5, s.height, s.radius) > across)
        return false;
    return s.shadow_alpha <= 0 || axis_excess(y + 0.5 - s.shadow_offset_y, s.height, s.radius) <= across;
}

template <typename EdgeWord>
ShadedBoxImage rasterise(const ShadedBoxSpec& s, uint32_t interior_alpha, EdgeWord edge_word)
{
    ShadedBoxImage image;
    image.margin = shaded_box_margin(s);
    const int m = image.margin;
    image.width = s.width + 2 * m;
    image.height = s.height + 2 * m;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    bool last_straight = false;
    for (int k = 0; k < image.height; ++k) {
        uint32_t* row = image.pixels.data() + pixel_index(0, k, image.width);
        const int y = k - m;
        // Two straight rows of one colour are the same row.
        const bool straight = straight_row(s, y, m, image.width);
        if (straight && last_straight && row_colour(s, y) == row_colour(s, y - 1))
            std::copy(row - image.width, row, row);
        else
            rasterise_row(s, y, m, interior_alpha, edge_word, row, image.width);
        last_straight = straight;
    }
    return image;
}

// One pixel of the image at image coordinates i, k, sampled alone.
template <typename EdgeWord>
uint32_t pixel_alone(const ShadedBoxSpec& s, int i, int k, uint32_t interior_alpha, EdgeWord edge_word)
{
    const int m = shaded_box_margin(s);
    const int x = i - m;
    const int y = k - m;
    const Colour g = row_colour(s, y);
    return in_interior(s, x, y) ? face_word(g, interior_alpha) : edge_word(edge_sample(s, x, y, g));
}

uint32_t opaque_word_of(const ShadedBoxSpec& s, const EdgeSample& e)
{
    return opaque_word(e, s.background);
}

} // namespace

int shaded_box_margin(const ShadedBoxSpec& spec)
{
    return spec.shadow_alpha > 0 ? std::abs(spec.shadow_offset_y) + spec.shadow_blur + 2 : 2;
}

double rounded_box_distance(double px, double py, int w, int h, int r)
{
    double qx = axis_excess(px, w, r);
    double qy = axis_excess(py, h, r);
    double ox = std::max(qx, 0.0);
    double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

ShadedBoxImage render_shaded_box_argb(const ShadedBoxSpec& spec)
{
    return rasterise(spec, 0xFF000000u, argb_word);
}

ShadedBoxImage render_shaded_box_opaque(const ShadedBoxSpec& spec)
{
    return rasterise(spec, 0, [&spec](const EdgeSample& e) { return opaque_word_of(spec, e); });
}

uint32_t shaded_box_pixel(const ShadedBoxSpec& spec, bool opaque, int i, int k)
{
    if (opaque)
        return pixel_alone(spec, i, k, 0, [&spec](const EdgeSample& e) { return opaque_word_of(spec, e); });
    return pixel_alone(spec, i, k, 0xFF000000u, argb_word);
}
