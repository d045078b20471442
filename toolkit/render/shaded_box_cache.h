#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "toolkit/render/rgb.h"

// Everything that determines a rasterised shaded box.
struct ShadedBoxSpec {
    int width = 0;
    int height = 0;
    int radius = 0;
    int border_width = 0;
    int shadow_offset_y = 0;
    int shadow_blur = 0;
    double shadow_alpha = 0;
    Rgb top;
    Rgb bottom;
    Rgb border;
    Rgb background;
};

bool operator==(const ShadedBoxSpec& a, const ShadedBoxSpec& b);

// The box plus a margin on every side, 0xAARRGGBB words, row-major, straight alpha.
struct ShadedBoxImage {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    int margin = 0;
};

struct ShadedBoxSpecHash {
    size_t operator()(const ShadedBoxSpec& spec) const;
};

using ShadedBoxCache = std::unordered_map<ShadedBoxSpec, ShadedBoxImage, ShadedBoxSpecHash>;

// The process-wide image cache, created on the first call; freed at exit.
ShadedBoxCache& shaded_box_cache();

// Inserts an image, emptying the cache first when it holds more than 1024.
const ShadedBoxImage& shaded_box_cache_store(const ShadedBoxSpec& spec, ShadedBoxImage image);
