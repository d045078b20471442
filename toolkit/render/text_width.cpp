/*
 * Measures text for layout and computes the boxes its glyphs may paint. Widths are remembered by
 * font and string, so redrawing the same captions costs a lookup instead of a measurement. The map
 * and the byte counters are shared by all callers and have no lock here, so calls must not
 * overlap.
 */
#include "toolkit/render/text_width.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/exit_freed.h"

namespace {

constexpr size_t text_width_bound = 8192;
// Longer texts are measured each time, never kept: a long field's prefixes
// would otherwise fill the cache with megabytes.
constexpr size_t longest_cached_text = 256;

using WidthMap = std::unordered_map<std::string, int>;

WidthMap& width_map()
{
    return exit_freed_instance<WidthMap>();
}

// The bytes of the cache's keys, and every byte ever asked for.
size_t cached_bytes = 0;
size_t asked_bytes = 0;

int measure(XFontStruct* font, const std::string& text)
{
    return XTextWidth(font, text.data(), static_cast<int>(text.size()));
}

} // namespace

int text_width(XFontStruct* font, const std::string& text)
{
    asked_bytes += text.size();
    if (!font)
        return 8 * static_cast<int>(text.size());
    if (cache_disabled() || text.size() > longest_cached_text)
        return measure(font, text);
    // The decimal id never holds a NUL, so the first NUL ends it.
    std::string key = std::to_string(static_cast<unsigned long>(font->fid));
    // Without the separator, font 1 with text "23" and font 12 with text "3" would share the key
    // "123".
    key += '\0';
    key += text;
    WidthMap& map = width_map();
    auto it = map.find(key);
    if (it != map.end())
        return it->second;
    int width = measure(font, text);
    // The whole map is dropped rather than single entries, and the byte count must be reset with
    // it. The test precedes the insertion, so the map can reach 8193 entries.
    if (map.size() > text_width_bound) {
        map.clear();
        cached_bytes = 0;
    }
    // Must come before the move below, which leaves key with an unspecified size.
    cached_bytes += key.size();
    map.emplace(std::move(key), width);
    return width;
}

size_t text_width_cache_size()
{
    return width_map().size();
}

size_t text_width_cache_bytes()
{
    return cached_bytes;
}

size_t text_width_bytes_asked()
{
    return asked_bytes;
}

BoxRect text_ink(XFontStruct* font, const std::string& text, int x, int baseline)
{
    if (!font || text.empty())
        return BoxRect{};
    int direction = 0, ascent = 0, descent = 0;
    XCharStruct ink{};
    XTextExtents(font, text.data(), static_cast<int>(text.size()), &direction, &ascent, &descent, &ink);
    // Bearings count from the origin and ascent counts upwards: x = 10 with bearings -1 and 20
    // gives 9 to 30.
    return BoxRect{x + ink.lbearing, baseline - ink.ascent, x + ink.rbearing, baseline + ink.descent};
}

BoxRect text_box(XFontStruct* font, const std::string& text, int x, int baseline)
{
    if (!font || text.empty())
        return BoxRect{};
    const XCharStruct& widest = font->max_bounds;
    // How far the last glyph can reach past its advance: a largest right bearing of 9 and a
    // smallest width of 6 allow 3 pixels.
    const int right_overhang = std::max(0, widest.rbearing - font->min_bounds.width);
    // The left bearing is capped at 0, so a font whose glyphs all start to the right cannot move
    // the edge inwards.
    return BoxRect{x + std::min<int>(font->min_bounds.lbearing, 0), baseline - widest.ascent,
                   x + text_width(font, text) + right_overhang, baseline + widest.descent};
}
