#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's icon, drawn from one description on a 48-unit square: a dark
// rounded tile, two bars and a rate line. The installed SVG, the installed PNG
// and the window's _NET_WM_ICON all come from it.

// ARGB pixels (alpha in the top byte, not premultiplied), size x size, rows top
// to bottom; each pixel covered by 4x4 samples.
std::vector<uint32_t> icon_argb(int size);

// The same shapes as an SVG document.
std::string icon_svg();
