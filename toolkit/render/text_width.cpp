#include "toolkit/render/text_width.h"

#include <unordered_map>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/exit_freed.h"

namespace {

constexpr size_t text_width_bound = 8192;

using WidthMap = std::unordered_map<std::string, int>;

WidthMap& width_map()
{
    return exit_freed_instance<WidthMap>();
}

int measure(XFontStruct* font, const std::string& text)
{
    return XTextWidth(font, text.data(), static_cast<int>(text.size()));
}

} // namespace

int text_width(XFontStruct* font, const std::string& text)
{
    if (!font)
        return 8 * static_cast<int>(text.size());
    if (cache_disabled())
        return measure(font, text);
    // The decimal id never holds a NUL, so the first NUL ends it.
    std::string key = std::to_string(static_cast<unsigned long>(font->fid));
    key += '\0';
    key += text;
    WidthMap& map = width_map();
    auto it = map.find(key);
    if (it != map.end())
        return it->second;
    int width = measure(font, text);
    if (map.size() > text_width_bound)
        map.clear();
    map.emplace(std::move(key), width);
    return width;
}

size_t text_width_cache_size()
{
    return width_map().size();
}

BoxRect text_ink(XFontStruct* font, const std::string& text, int x, int baseline)
{
    if (!font || text.empty())
        return BoxRect{};
    int direction = 0, ascent = 0, descent = 0;
    XCharStruct ink{};
    XTextExtents(font, text.data(), static_cast<int>(text.size()), &direction, &ascent, &descent, &ink);
    return BoxRect{x + ink.lbearing, baseline - ink.ascent, x + ink.rbearing, baseline + ink.descent};
}
