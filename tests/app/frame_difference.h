#pragma once

#include <algorithm>
#include <string>
#include <vector>

// "" when a and b, images width pixels wide, are the same; otherwise how
// many pixels differ and the rectangle that holds them.
inline std::string difference(const std::vector<unsigned>& a, const std::vector<unsigned>& b, int width)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    size_t n = 0;
    int x0 = width, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const int x = static_cast<int>(i % static_cast<size_t>(width)),
                  y = static_cast<int>(i / static_cast<size_t>(width));
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++n;
    }
    if (n == 0)
        return "";
    return std::to_string(n) + " pixels in " + std::to_string(x0) + ".." + std::to_string(x1) + " x " +
           std::to_string(y0) + ".." + std::to_string(y1);
}
