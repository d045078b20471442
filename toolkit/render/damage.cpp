/*
 * Keeps the area to redraw as rectangles that do not overlap: add cuts each new one against those
 * already held and stores just the remainder.
 */
#include "toolkit/render/damage.h"

namespace {

// The parts of r outside cut: at most four bands around it.
void add_outside(const BoxRect& r, const BoxRect& cut, std::vector<BoxRect>& out)
{
    if (!overlap(r, cut)) {
        out.push_back(r);
        return;
    }
    // The top and bottom bands take r's full width and the side bands only the rows between, so no
    // two share a pixel: 0,0..10,10 cut by 2,2..4,4 leaves 20, 60, 4 and 12 pixels.
    const BoxRect pieces[] = {
        {r.x0, r.y0, r.xe, cut.y0},
        {r.x0, cut.ye, r.xe, r.ye},
        {r.x0, std::max(r.y0, cut.y0), cut.x0, std::min(r.ye, cut.ye)},
        {cut.xe, std::max(r.y0, cut.y0), r.xe, std::min(r.ye, cut.ye)},
    };
    for (const BoxRect& p : pieces)
        if (!p.empty())
            out.push_back(p);
}

long area(const BoxRect& r)
{
    return r.empty() ? 0 : static_cast<long>(r.width()) * r.height();
}

} // namespace

void Damage::add(const BoxRect& r)
{
    fresh_.clear();
    if (!r.empty())
        fresh_.push_back(r);
    for (const BoxRect& held : rects) {
        left_.clear();
        for (const BoxRect& f : fresh_)
            add_outside(f, held, left_);
        fresh_.swap(left_);
    }
    rects.insert(rects.end(), fresh_.begin(), fresh_.end());
}

bool Damage::meets(const BoxRect& r) const
{
    for (const BoxRect& d : rects)
        if (overlap(d, r))
            return true;
    return false;
}

bool Damage::covers(const BoxRect& r) const
{
    // The sum counts no pixel twice only because the rectangles are disjoint; an empty r counts as
    // covered.
    long inside = 0;
    for (const BoxRect& d : rects)
        inside += area(intersect(d, r));
    return inside == area(r);
}
