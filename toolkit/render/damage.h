#pragma once

#include <vector>

#include "toolkit/render/box_rect.h"

// What a frame must draw again: disjoint rectangles (X leaves the results of
// overlapping clip rectangles undefined, and a pixel is copied once).
struct Damage {
    std::vector<BoxRect> rects;

    void clear() { rects.clear(); }
    bool empty() const { return rects.empty(); }
    // Adds what r covers that the damage does not hold yet.
    void add(const BoxRect& r);
    bool meets(const BoxRect& r) const;
    // Every pixel of r is in the damage.
    bool covers(const BoxRect& r) const;

private:
    // Kept between calls, so adding allocates nothing once they have grown.
    std::vector<BoxRect> fresh_;
    std::vector<BoxRect> left_;
};
