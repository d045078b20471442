// Build-time generator of the installed icons:
//   icon_main OUT.svg PREFIX SIZE...
// writes the scalable icon and, for each size, PREFIX-SIZE.png, a SIZE x SIZE
// RGBA icon, all from the same shapes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/icon.h"
#include "toolkit/frame/png_writer.h"

namespace {

bool write_icon_png(const std::string& path, int size)
{
    std::vector<uint8_t> rgba;
    for (uint32_t p : icon_argb(size))
        rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                 static_cast<uint8_t>(p >> 24)});
    return write_png(path, size, size, 4, rgba);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.svg PREFIX SIZE...\n", argv[0]);
        return 2;
    }
    std::ofstream svg(argv[1], std::ios::binary | std::ios::trunc);
    svg << icon_svg();
    svg.close();
    bool ok = static_cast<bool>(svg);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        ok = ok && size > 0 && write_icon_png(std::string(argv[2]) + "-" + argv[i] + ".png", size);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the icons\n", argv[0]);
        return 1;
    }
    return 0;
}
