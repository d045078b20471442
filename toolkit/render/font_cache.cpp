#include "toolkit/render/font_cache.h"

#include <cctype>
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

// For a name ending in "-*", XLoadQueryFont first reads the locale database, in
// case the field before the "*" is a charset registry that the locale's
// encoding completes; that read costs milliseconds at start-up. A field of
// digits (a size) never is, and for it "-?*" asks the server for the same
// names: something always follows an XLFD's size field.
std::string server_pattern(const std::string& name)
{
    const size_t n = name.size();
    if (n < 3 || name.compare(n - 2, 2, "-*") != 0)
        return name;
    size_t start = name.find_last_of('-', n - 3);
    if (start == std::string::npos || start + 1 == n - 2)
        return name;
    for (size_t i = start + 1; i < n - 2; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return name;
    return name.substr(0, n - 1) + "?*";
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
    XFontStruct* font = XLoadQueryFont(display, server_pattern(name).c_str());
    if (font && caching) {
        when_display_closes(display, forget_fonts_of);
        font_map()[{display, name}] = font;
    }
    return font;
}
