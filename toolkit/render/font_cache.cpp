#include "toolkit/render/font_cache.h"

#include <map>
#include <utility>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/exit_freed.h"

namespace {

using FontMap = std::map<std::pair<Display*, std::string>, XFontStruct*>;

// Created on first use; its nodes are freed at exit, the fonts stay loaded.
FontMap& font_map()
{
    return exit_freed_instance<FontMap>();
}

} // namespace

XFontStruct* load_font_cached(Display* display, const std::string& name)
{
    if (name.empty())
        return nullptr;
    const bool caching = !cache_disabled();
    if (caching) {
        auto it = font_map().find({display, name});
        if (it != font_map().end())
            return it->second;
    }
    XFontStruct* font = XLoadQueryFont(display, name.c_str());
    if (font && caching)
        font_map()[{display, name}] = font;
    return font;
}
