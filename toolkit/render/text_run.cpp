/*
 * Packs texts on one baseline into XDrawText requests, turning absolute positions into the gaps
 * that the protocol's items carry.
 */
#include "toolkit/render/text_run.h"

#include "toolkit/render/text_width.h"

namespace {

// Items a request is built of here; a longer run takes more requests.
constexpr int items_per_request = 32;

} // namespace

void draw_text_run(Display* display, Drawable d, GC gc, XFontStruct* font, int baseline, const TextAt* texts, int n)
{
    XTextItem items[items_per_request];
    int count = 0;
    int start = 0;
    int end = 0;
    for (int i = 0; i < n; ++i) {
        const std::string& s = *texts[i].text;
        if (s.empty())
            continue;
        if (count == items_per_request) {
            XDrawText(display, d, gc, start, baseline, items, count);
            count = 0;
        }
        if (count == 0)
            start = end = texts[i].x;
        // The delta is the gap after the previous text: one at x = 10 that is 20 wide ends at 30,
        // so a next one at 50 gets 20. A request's first item gets 0, since start is its own x.
        items[count++] = XTextItem{const_cast<char*>(s.data()), static_cast<int>(s.size()), texts[i].x - end, None};
        end = texts[i].x + text_width(font, s);
    }
    if (count > 0)
        XDrawText(display, d, gc, start, baseline, items, count);
}
