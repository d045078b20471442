#include "app/frame_pass.h"

#include <algorithm>

#include "app/app_widgets.h"
#include "app/main_window.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/box_compose.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/widgets/widget_fingerprint.h"

namespace {

// Shaded images are composed over the window's pixels, so with the rounded look
// each frame starts from the background everywhere but the graph and the table,
// which paint their own, except at the graph's rounded corners. A width or
// height of 0 reaches the window's edge.
const XRectangle outside_graph_and_table[] = {
    {0, 0, 0, 100},   {0, 100, 20, 190}, {940, 100, 0, 190}, {0, 290, 0, 10},
    {0, 300, 20, 230}, {940, 300, 0, 230}, {0, 530, 0, 0},
};

constexpr int widget_count = 12;

// One widget of the frame, in draw order, without knowing its kind.
struct Entry {
    void* widget = nullptr;
    const Widget* base = nullptr;
    uint64_t (*fingerprint)(const void*) = nullptr;
    uint64_t (*under_boxes)(const void*) = nullptr;
    void (*draw)(void*) = nullptr;
};

template <typename W>
uint64_t fingerprint_of(const void* w)
{
    return widget_fingerprint(*static_cast<const W*>(w));
}

// What a widget draws before its first shaded box: nothing but its place,
// except the table, whose background and border lie under its header cells.
template <typename W>
uint64_t under_boxes_of(const void* w)
{
    const Widget& b = *static_cast<const W*>(w);
    return Fingerprint().add(b.x1).add(b.y1).add(b.x2).add(b.y2).value;
}

template <>
uint64_t under_boxes_of<ListView>(const void* w)
{
    const ListView& t = *static_cast<const ListView*>(w);
    const Style s = t.resolve_style();
    Fingerprint f;
    f.add(t.x1).add(t.y1).add(t.x2).add(t.y2).add(t.background).add(t.visible);
    f.add(s.border_pixel).add(s.border_width);
    return f.value;
}

template <typename W>
void draw_of(void* w)
{
    static_cast<W*>(w)->draw();
}

template <typename W>
void put(Entry* entries, int& n, W* w)
{
    if (w)
        entries[n++] = Entry{w, w, fingerprint_of<W>, under_boxes_of<W>, draw_of<W>};
}

int widgets_in_draw_order(Entry (&e)[widget_count])
{
    const AppWidgets& w = app_widgets;
    int n = 0;
    put(e, n, w.header);
    put(e, n, w.status);
    put(e, n, w.cumulative);
    put(e, n, w.graph);
    put(e, n, w.table);
    put(e, n, w.top_label);
    put(e, n, w.rows_entry);
    put(e, n, w.refresh);
    put(e, n, w.stop);
    put(e, n, w.example);
    put(e, n, w.selftest);
    put(e, n, w.footer);
    return n;
}

bool overlap(const BoxRect& a, const BoxRect& b)
{
    return !a.empty() && !b.empty() && a.x0 < b.xe && b.x0 < a.xe && a.y0 < b.ye && b.y0 < a.ye;
}

BoxRect unite(const BoxRect& a, const BoxRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return BoxRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.xe, b.xe), std::max(a.ye, b.ye)};
}

BoxRect cut(const BoxRect& a, const BoxRect& b)
{
    return BoxRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.xe, b.xe), std::min(a.ye, b.ye)};
}

// Every pixel a widget's draw may change: its box with the outline drawn on its
// far edges, and the painted extent of its shaded boxes.
BoxRect footprint(const Widget& w)
{
    BoxRect r{w.x1 - 1, w.y1 - 1, w.x2 + 1, w.y2 + 1};
    const BoxExtent& e = drawn_box_extent;
    return e.any ? unite(r, BoxRect{e.x0, e.y0, e.x1, e.y1}) : r;
}

BoxRect to_box(const XRectangle& r, int window_width, int window_height)
{
    return BoxRect{r.x, r.y, r.width ? r.x + r.width : window_width, r.height ? r.y + r.height : window_height};
}

void clear(Display* display, Window window, const BoxRect& r)
{
    if (!r.empty())
        XClearArea(display, window, r.x0, r.y0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
                   False);
}

void clear_graph_corners(Display* display, Window window, const Graph& g)
{
    const int w = g.x2 - g.x1, h = g.y2 - g.y1;
    const int side = std::min(corner_radius(w, h, font_height(g.resolve_style().font)) + 2, std::min(w, h) / 2);
    if (side <= 0)
        return;
    clear(display, window, BoxRect{g.x1, g.y1, g.x1 + side, g.y1 + side});
    clear(display, window, BoxRect{g.x2 - side, g.y1, g.x2, g.y1 + side});
    clear(display, window, BoxRect{g.x1, g.y2 - side, g.x1 + side, g.y2});
    clear(display, window, BoxRect{g.x2 - side, g.y2 - side, g.x2, g.y2});
}

// The areas whose content changes between frames in the classic look:
// status, cumulative, footer, rows entry.
const XRectangle changing_areas[] = {
    {20, 40, 920, 26},
    {20, 68, 920, 26},
    {20, 600, 920, 28},
    {70, 545, 60, 34},
};

bool classic_cleared(const Widget* w)
{
    const AppWidgets& a = app_widgets;
    return w == a.status || w == a.cumulative || w == a.footer || w == a.rows_entry;
}

// Every clear of the frame: in the classic look the changing areas; in the
// rounded look the background outside the graph and the table, and the
// graph's corners.
void clear_all(const AppWindow& app)
{
    if (!rounded_active()) {
        for (const XRectangle& r : changing_areas)
            XClearArea(app.display, app.window, r.x, r.y, r.width, r.height, False);
        return;
    }
    for (const XRectangle& r : outside_graph_and_table)
        XClearArea(app.display, app.window, r.x, r.y, r.width, r.height, False);
    if (app_widgets.graph)
        clear_graph_corners(app.display, app.window, *app_widgets.graph);
}

// The same clears, for one widget about to be redrawn, within what it covered.
void clear_for(const AppWindow& app, const Widget* w, const BoxRect& within)
{
    if (!rounded_active()) {
        if (classic_cleared(w))
            clear(app.display, app.window, BoxRect{w->x1, w->y1, w->x2, w->y2});
        return;
    }
    for (const XRectangle& r : outside_graph_and_table)
        clear(app.display, app.window, cut(to_box(r, app.width, app.height), within));
    if (w == app_widgets.graph)
        clear_graph_corners(app.display, app.window, *app_widgets.graph);
}

// What the last frame drew: each widget's digest and footprint.
struct FrameMemory {
    bool valid = false;
    int count = 0;
    uint64_t fingerprint[widget_count] = {};
    BoxRect footprint[widget_count];
};

FrameMemory memory;

// The widgets to draw: those whose digest changed, and every widget whose
// footprint meets one of them (its shadows and theirs lie on each other).
int choose_redraw(const uint64_t* fingerprint, int n, bool (&redraw)[widget_count])
{
    int chosen = 0;
    for (int i = 0; i < n; ++i) {
        redraw[i] = fingerprint[i] != memory.fingerprint[i];
        chosen += redraw[i];
    }
    for (bool grew = chosen > 0; grew;) {
        grew = false;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n && !redraw[i]; ++j)
                if (redraw[j] && overlap(memory.footprint[i], memory.footprint[j])) {
                    redraw[i] = true;
                    grew = true;
                    ++chosen;
                }
    }
    return chosen;
}

// The frame as first built: every area cleared, every widget drawn, every box
// read back and composed, the window's size asked for and all of it copied
// into the back buffer.
void reference_frame(const AppWindow& app)
{
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e);
    clear_all(app);
    for (int i = 0; i < n; ++i)
        e[i].draw(e[i].widget);
    XFlush(app.display);
    refresh_back_buffer(app.display, app.window);
}

} // namespace

void invalidate_frame()
{
    memory.valid = false;
    forget_composed_boxes();
}

void render_all()
{
    const AppWindow& app = app_window;
    if (!app.display)
        return;
    // Without a size heard from the server (a window not made by main) there
    // is nothing to take the shortcuts from.
    if (!frame_shortcuts || app.width <= 0 || app.height <= 0) {
        reference_frame(app);
        return;
    }
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e);
    uint64_t fingerprint[widget_count] = {};
    for (int i = 0; i < n; ++i)
        fingerprint[i] = e[i].fingerprint(e[i].widget);
    const bool everything = !memory.valid || memory.count != n;
    bool redraw[widget_count] = {};
    if (everything)
        std::fill(redraw, redraw + n, true);
    else if (choose_redraw(fingerprint, n, redraw) == 0)
        return;

    // Everything a redrawn widget may touch, before and after: cleared first,
    // and the only part copied into the back buffer.
    BoxRect changed;
    if (everything)
        clear_all(app);
    else
        for (int i = 0; i < n; ++i)
            if (redraw[i]) {
                changed = unite(changed, memory.footprint[i]);
                clear_for(app, e[i].base, memory.footprint[i]);
            }

    int current = 0;
    BoxContext context{app.window, app.width, app.height, [&](int x0, int y0, int x1, int y1) {
                           Fingerprint f;
                           f.add(e[current].under_boxes(e[current].widget));
                           const BoxRect r{x0, y0, x1, y1};
                           for (int j = 0; j < current; ++j)
                               if (overlap(memory.footprint[j], r))
                                   f.add(j).add(fingerprint[j]);
                           return f.value;
                       }};
    bool footprints_moved = false;
    for (current = 0; current < n; ++current) {
        if (!redraw[current])
            continue;
        drawn_box_extent = BoxExtent{};
        box_context = &context;
        e[current].draw(e[current].widget);
        box_context = nullptr;
        const BoxRect now = footprint(*e[current].base);
        const BoxRect& before = memory.footprint[current];
        footprints_moved |= !everything && (now.x0 != before.x0 || now.y0 != before.y0 || now.xe != before.xe ||
                                            now.ye != before.ye);
        memory.footprint[current] = now;
        changed = unite(changed, now);
    }
    // One flush for the whole frame, not one per widget.
    XFlush(app.display);
    if (footprints_moved) {
        invalidate_frame();
        render_all();
        return;
    }
    std::copy(fingerprint, fingerprint + n, memory.fingerprint);
    memory.count = n;
    memory.valid = true;
    refresh_back_buffer_area(app.display, app.window, app.width, app.height, app.mapped, changed.x0, changed.y0,
                             changed.width(), changed.height(), everything);
}
