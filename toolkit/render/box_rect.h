#pragma once

#include <algorithm>

// A rectangle by its edges, end exclusive.
struct BoxRect {
    int x0 = 0;
    int y0 = 0;
    int xe = 0;
    int ye = 0;
    int width() const { return xe - x0; }
    int height() const { return ye - y0; }
    bool empty() const { return xe <= x0 || ye <= y0; }
};

inline bool operator==(const BoxRect& a, const BoxRect& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.xe == b.xe && a.ye == b.ye;
}

inline bool operator!=(const BoxRect& a, const BoxRect& b)
{
    return !(a == b);
}

inline bool overlap(const BoxRect& a, const BoxRect& b)
{
    return !a.empty() && !b.empty() && a.x0 < b.xe && b.x0 < a.xe && a.y0 < b.ye && b.y0 < a.ye;
}

// The part of a inside b (empty when they do not meet).
inline BoxRect intersect(const BoxRect& a, const BoxRect& b)
{
    return BoxRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.xe, b.xe), std::min(a.ye, b.ye)};
}

// Whether every pixel of a lies in b (an empty a does).
inline bool within(const BoxRect& a, const BoxRect& b)
{
    return a.empty() || (a.x0 >= b.x0 && a.y0 >= b.y0 && a.xe <= b.xe && a.ye <= b.ye);
}

// The smallest rectangle holding both; an empty one adds nothing.
inline BoxRect unite(const BoxRect& a, const BoxRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return BoxRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.xe, b.xe), std::max(a.ye, b.ye)};
}

// r moved by dx, dy.
inline BoxRect moved(const BoxRect& r, int dx, int dy)
{
    return BoxRect{r.x0 + dx, r.y0 + dy, r.xe + dx, r.ye + dy};
}
