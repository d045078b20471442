/*
 * Keeps rasterised shaded boxes by the spec they were made from, so an equal box is not rendered
 * again. Callers look in shaded_box_cache first and hand a miss to shaded_box_cache_store, which
 * bounds the size. A field added to the spec must join operator==, or boxes differing only in it
 * would share one image.
 */
#include "toolkit/render/shaded_box_cache.h"

#include <functional>

#include "toolkit/render/exit_freed.h"

namespace {

constexpr size_t image_bound = 1024;
constexpr uint64_t hash_start = 0x14650fb0739d0383ull;
constexpr uint64_t hash_prime = 0x100000001b3ull;

uint64_t mix(uint64_t h, int64_t value)
{
    return (h ^ static_cast<uint64_t>(value)) * hash_prime;
}

int64_t packed(const Rgb& c)
{
    uint32_t bits =
        static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | static_cast<uint32_t>(c.blue);
    return static_cast<int32_t>(bits);
}

} // namespace

bool operator==(const ShadedBoxSpec& a, const ShadedBoxSpec& b)
{
    return a.width == b.width && a.height == b.height && a.radius == b.radius && a.border_width == b.border_width &&
           a.shadow_offset_y == b.shadow_offset_y && a.shadow_blur == b.shadow_blur &&
           a.shadow_alpha == b.shadow_alpha && a.top == b.top && a.bottom == b.bottom && a.border == b.border &&
           a.background == b.background;
}

size_t ShadedBoxSpecHash::operator()(const ShadedBoxSpec& s) const
{
    uint64_t h = hash_start;
    for (int v : {s.width, s.height, s.radius, s.border_width, s.shadow_offset_y, s.shadow_blur})
        h = mix(h, v);
    // 0.0 and -0.0 compare equal, so they must hash alike; both give 0 here.
    uint64_t d = s.shadow_alpha == 0 ? 0 : std::hash<double>{}(s.shadow_alpha);
    h = (h ^ d) * hash_prime;
    for (const Rgb* c : {&s.top, &s.bottom, &s.border, &s.background})
        h = mix(h, packed(*c));
    return static_cast<size_t>(h);
}

ShadedBoxCache& shaded_box_cache()
{
    return exit_freed_instance<ShadedBoxCache>();
}

const ShadedBoxImage& shaded_box_cache_store(const ShadedBoxSpec& spec, ShadedBoxImage image)
{
    ShadedBoxCache& cache = shaded_box_cache();
    // Tested before the insert, so the map can reach 1025 images, and the next store then empties
    // it. Clearing ends all references handed out before.
    if (cache.size() > image_bound)
        cache.clear();
    return cache.insert_or_assign(spec, std::move(image)).first->second;
}
