/*
 * Keeps a list of functions for each X connection and runs them when Xlib closes it. The first
 * registration for a display installs the close callback; later ones only extend the list.
 */
#include "toolkit/render/display_close.h"

#include <algorithm>
#include <map>
#include <vector>

// For XESetCloseDisplay; its min and max macros are not wanted.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

std::map<Display*, std::vector<void (*)(Display*)>>& hooks()
{
    static auto* all = new std::map<Display*, std::vector<void (*)(Display*)>>;
    return *all;
}

int closing(Display* display, XExtCodes*)
{
    const auto found = hooks().find(display);
    if (found == hooks().end())
        return 0;
    // Copied and erased before the calls, so a function that registers again starts a new entry
    // instead of changing the list being walked.
    const std::vector<void (*)(Display*)> forget = found->second;
    hooks().erase(found);
    for (void (*f)(Display*) : forget)
        f(display);
    return 0;
}

} // namespace

void when_display_closes(Display* display, void (*forget)(Display*))
{
    const auto [known, fresh] = hooks().try_emplace(display);
    if (fresh)
        if (XExtCodes* codes = XAddExtension(display))
            XESetCloseDisplay(display, codes->extension, closing);
    std::vector<void (*)(Display*)>& forget_all = known->second;
    if (std::find(forget_all.begin(), forget_all.end(), forget) == forget_all.end())
        forget_all.push_back(forget);
}
