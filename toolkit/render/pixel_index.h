#pragma once

#include <cstddef>

// The index of pixel (x, y) in a row-major image width pixels wide; none of
// the three is negative.
inline size_t pixel_index(int x, int y, int width)
{
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}
