#include "toolkit/render/font_cache.h"

#include <iterator>
#include <map>
#include <utility>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/display_close.h"
#include "toolkit/render/exit_freed.h"

namespace {

using FontMap = std::map<std::pair<Display*, std::string>, XFontStruct*>;

// Created on first use; its nodes are freed at exit, the fonts stay loaded.
FontMap& font_map()
{
    return exit_freed_instance<FontMap>();
}

// XCloseDisplay frees the connection's fonts.
void forget_fonts_of(Display* display)
{
    FontMap& all = font_map();
    for (auto it = all.begin(); it != all.end();)
        it = it->first.first == display ? all.erase(it) : std::next(it);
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
    if (font && caching) {
        when_display_closes(display, forget_fonts_of);
        font_map()[{display, name}] = font;
    }
    return font;
}
