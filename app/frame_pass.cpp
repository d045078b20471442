#include "app/frame_pass.h"

#include <algorithm>

#include "app/app_widgets.h"
#include "app/main_window.h"
#include "app/window_layout.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/widgets/widget_fingerprint.h"

namespace {

constexpr int widget_count = slot_count;
// Far enough to reach the edge of any window.
constexpr int far_edge = 32767;

// One widget of the frame, in draw order, without knowing its kind.
struct Entry {
    Widget* widget = nullptr;
    uint64_t (*fingerprint)(const Widget&) = nullptr;
    uint64_t (*under_boxes)(const Widget&) = nullptr;
    DrawnExtent (*extent)(Widget&) = nullptr;
    void (*draw)(Widget&) = nullptr;
};

template <typename W>
uint64_t fingerprint_of(const Widget& w)
{
    return widget_fingerprint(static_cast<const W&>(w));
}

// What a widget draws under its own shaded boxes: nothing but its place,
// except the table, whose background, border and earlier header cells lie
// under each header cell (everything it draws but its rows).
template <typename W>
uint64_t under_boxes_of(const Widget& w)
{
    return Fingerprint().add(w.x1).add(w.y1).add(w.x2).add(w.y2).value;
}

template <>
uint64_t under_boxes_of<ListView>(const Widget& w)
{
    return table_frame_fingerprint(static_cast<const ListView&>(w));
}

template <typename W>
DrawnExtent extent_of(Widget& w)
{
    return static_cast<const W&>(w).drawn_extent();
}

// The graph lays out its margin, as its draw will, before it says where it draws.
template <>
DrawnExtent extent_of<Graph>(Widget& w)
{
    Graph& g = static_cast<Graph&>(w);
    g.lay_out();
    return g.drawn_extent();
}

// Each widget starts from the line the graph and the outlines leave, solid
// and 1 wide, whichever widgets were drawn before it.
template <typename W>
void draw_of(Widget& w)
{
    XGCValues values;
    values.line_width = 1;
    values.line_style = LineSolid;
    XChangeGC(w.display, w.gc, GCLineWidth | GCLineStyle, &values);
    static_cast<W&>(w).draw();
}

template <typename W>
Entry entry_of(Widget* w)
{
    return Entry{w, fingerprint_of<W>, under_boxes_of<W>, extent_of<W>, draw_of<W>};
}

Entry entry_for(const LayoutRow& row, Widget* w)
{
    switch (row.kind) {
    case WidgetKind::Label:
        return entry_of<Label>(w);
    case WidgetKind::Button:
        return entry_of<Button>(w);
    case WidgetKind::TextEntry:
        return entry_of<TextEntry>(w);
    case WidgetKind::ListView:
        return entry_of<ListView>(w);
    case WidgetKind::Graph:
        return entry_of<Graph>(w);
    }
    return Entry{};
}

// The created widgets in the layout's draw order, each drawing into d.
int widgets_in_draw_order(Entry (&e)[widget_count], Drawable d)
{
    int n = 0;
    for (const LayoutRow& row : window_layout)
        if (Widget* w = app_widget(row.slot)) {
            w->drawable = d;
            e[n++] = entry_for(row, w);
        }
    return n;
}

// Where a frame draws: the window, which the server clears to its background,
// or the back buffer, filled with that background's pixel.
struct Canvas {
    Display* display = nullptr;
    Drawable drawable = 0;
    bool is_window = true;
    unsigned long background = 0;
    int width = 0;
    int height = 0;
};

void clear(const Canvas& c, const BoxRect& r)
{
    if (r.empty())
        return;
    if (c.is_window)
        XClearArea(c.display, c.drawable, r.x0, r.y0, static_cast<unsigned>(r.width()),
                   static_cast<unsigned>(r.height()), False);
    else
        fill_back_buffer(c.display, c.background, r.x0, r.y0, r.width(), r.height());
}

BoxRect box_of(const LayoutRow& row)
{
    return BoxRect{row.x, row.y, row.x + row.width, row.y + row.height};
}

struct Clears {
    BoxRect areas[widget_count + 4];
    int count = 0;
    void add(const BoxRect& r)
    {
        if (!r.empty())
            areas[count++] = r;
    }
};

// What the reference frame clears. The classic look: the boxes of the widgets
// whose content changes between frames (the status, cumulative and footer
// labels, which paint no background, and the rows entry). The rounded look,
// whose shaded images are composed over the pixels under them: everything but
// the graph and the table, which paint their own, and the graph's corners.
Clears reference_clears()
{
    Clears c;
    if (!rounded_active()) {
        for (int order = 0; order < widget_count; ++order)
            for (const LayoutRow& row : window_layout)
                if (row.classic_clear == order)
                    c.add(box_of(row));
        return c;
    }
    const BoxRect g = box_of(layout_of(Slot::Graph));
    const BoxRect t = box_of(layout_of(Slot::Table));
    c.add(BoxRect{0, 0, far_edge, g.y0});
    c.add(BoxRect{0, g.ye, far_edge, t.y0});
    c.add(BoxRect{0, t.ye, far_edge, far_edge});
    for (const BoxRect& b : {g, t}) {
        c.add(BoxRect{0, b.y0, b.x0, b.ye});
        c.add(BoxRect{b.xe, b.y0, far_edge, b.ye});
    }
    if (const Graph* graph = app_widgets.graph) {
        const int w = graph->x2 - graph->x1, h = graph->y2 - graph->y1;
        const int side =
            std::min(corner_radius(w, h, font_height(graph->resolve_style().font)) + 2, std::min(w, h) / 2);
        for (const int x : {graph->x1, graph->x2 - side})
            for (const int y : {graph->y1, graph->y2 - side})
                c.add(BoxRect{x, y, x + side, y + side});
    }
    return c;
}

// The frame as the Parts draw it: every clear, every widget, every shaded box
// read back and composed, the window's size asked for, and all of it copied
// into the back buffer.
void reference_frame(const AppWindow& app)
{
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e, app.window);
    invalidate_frame();
    const Canvas canvas{app.display, app.window, true, app.background, app.width, app.height};
    const Clears clears = reference_clears();
    for (int i = 0; i < clears.count; ++i)
        clear(canvas, clears.areas[i]);
    for (int i = 0; i < n; ++i)
        e[i].draw(*e[i].widget);
    XFlush(app.display);
    refresh_back_buffer(app.display, app.window);
}

// This frame's fingerprints and drawn extents.
struct Measures {
    uint64_t fingerprint[widget_count] = {};
    DrawnExtent extent[widget_count];
};

// The damage: the drawn extents, old and new, of the widgets whose
// fingerprint changed; all of the canvas when the last frame's memory does not
// hold for it. An unchanged widget's extent is the one remembered.
void measure(const Entry* e, int n, const Canvas& c, bool whole, Measures& now, Damage& damage)
{
    const FrameMemory& m = frame_record.memory;
    const BoxRect canvas{0, 0, c.width, c.height};
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        now.fingerprint[i] = e[i].fingerprint(*e[i].widget);
        const bool same = !whole && now.fingerprint[i] == m.fingerprint[k];
        now.extent[i] = same ? DrawnExtent{m.extent[k], m.content[k]} : e[i].extent(*e[i].widget);
        if (!same && !whole) {
            damage.add(intersect(m.extent[k], canvas));
            damage.add(intersect(now.extent[i].all, canvas));
        }
    }
    if (whole)
        damage.add(canvas);
}

void clip_to(Display* display, GC gc, const Damage& damage)
{
    static std::vector<XRectangle> rects;
    rects.clear();
    for (const BoxRect& r : damage.rects)
        rects.push_back(XRectangle{static_cast<short>(r.x0), static_cast<short>(r.y0),
                                   static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
    XSetClipRectangles(display, gc, 0, 0, rects.data(), static_cast<int>(rects.size()), Unsorted);
}

// Inside the damage the frame does what the reference frame does: its clears,
// cut to the damage, then every widget whose drawn extent meets the damage, in
// layout order, clipped to it. Nothing is painted outside it.
void draw_damage(const Canvas& c, const Entry* e, int n, const Measures& now, const Damage& damage)
{
    const Clears clears = reference_clears();
    for (int i = 0; i < clears.count; ++i)
        for (const BoxRect& r : damage.rects)
            clear(c, intersect(clears.areas[i], r));
    GC gc = app_window.gc;
    clip_to(c.display, gc, damage);
    BoxContext context{c.drawable, c.width, c.height, &damage, [&](const BoxRect& r) {
                           Fingerprint f;
                           f.add(e[context.widget].under_boxes(*e[context.widget].widget));
                           for (int j = 0; j < context.widget; ++j)
                               if (overlap(now.extent[j].content, r))
                                   f.add(j).add(now.fingerprint[j]);
                           return f.value;
                       }};
    frame_record.draws.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!damage.meets(now.extent[i].all))
            continue;
        context.widget = i;
        ++frame_record.draws[static_cast<size_t>(i)];
        frame_record.boxes_drawn = 0;
        frame_record.box_context = &context;
        e[i].draw(*e[i].widget);
        frame_record.box_context = nullptr;
    }
    XSetClipMask(c.display, gc, None);
}

void remember(Drawable target, int n, const Measures& now)
{
    FrameMemory& m = frame_record.memory;
    m.valid = true;
    m.target = target;
    m.fingerprint.assign(now.fingerprint, now.fingerprint + n);
    m.extent.clear();
    m.content.clear();
    for (int i = 0; i < n; ++i) {
        m.extent.push_back(now.extent[i].all);
        m.content.push_back(now.extent[i].content);
    }
}

// In the buffered modes the frame is drawn into the back buffer and only the
// damage is copied onto the window; in Immediate mode onto the window itself.
void damage_pass(const AppWindow& app)
{
    const Pixmap buffer = back_buffer_target(app.display, app.window, app.width, app.height, app.background);
    const Canvas canvas{app.display, buffer ? buffer : app.window, !buffer, app.background, app.width, app.height};
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e, canvas.drawable);
    const FrameMemory& m = frame_record.memory;
    const bool whole = !m.valid || m.target != canvas.drawable || m.fingerprint.size() != static_cast<size_t>(n) ||
                       (buffer && !back_buffer.valid);
    static Damage damage;
    damage.clear();
    Measures now;
    measure(e, n, canvas, whole, now, damage);
    if (damage.empty())
        return;
    draw_damage(canvas, e, n, now, damage);
    remember(canvas.drawable, n, now);
    if (buffer)
        show_back_buffer_areas(app.display, app.window, damage);
    // One flush for the whole frame, not one per widget.
    XFlush(app.display);
}

} // namespace

void invalidate_frame()
{
    frame_record.memory.valid = false;
    forget_composed_boxes();
}

void frame_exposed()
{
    frame_record.memory.valid = false;
}

void render_all()
{
    const AppWindow& app = app_window;
    if (!app.display)
        return;
    // The worker's capture, which takes the same lock, never sees half a frame.
    const DisplayLock lock(app.display);
    // Without a size heard from the server (a window not made by main) there
    // is nothing to take the shortcuts from.
    if (!frame_shortcuts || app.width <= 0 || app.height <= 0)
        reference_frame(app);
    else
        damage_pass(app);
}
