// Build-time generator of the installed icons: icon_main OUT.svg OUT.png
// writes the scalable icon and the 48x48 RGBA one from the same shapes.
#include <cstdio>
#include <fstream>

#include "app/icon.h"
#include "toolkit/frame/png_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.svg OUT.png\n", argv[0]);
        return 2;
    }
    std::ofstream svg(argv[1], std::ios::binary | std::ios::trunc);
    svg << icon_svg();
    svg.close();
    constexpr int size = 48;
    std::vector<uint8_t> rgba;
    for (uint32_t p : icon_argb(size))
        rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                 static_cast<uint8_t>(p >> 24)});
    if (!svg || !write_png(argv[2], size, size, 4, rgba)) {
        std::fprintf(stderr, "%s: cannot write the icons\n", argv[0]);
        return 1;
    }
    return 0;
}
