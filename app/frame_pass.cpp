#include "app/frame_pass.h"

#include <algorithm>

#include "app/app_widgets.h"
#include "app/main_window.h"
#include "app/window_layout.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/box_compose.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/widgets/table_cells.h"
#include "toolkit/widgets/widget_fingerprint.h"

namespace {

constexpr int widget_count = slot_count;

// One widget of the frame, in draw order, without knowing its kind.
struct Entry {
    Widget* widget = nullptr;
    // Its row of the window's layout.
    const LayoutRow* row = nullptr;
    uint64_t (*fingerprint)(const Widget&) = nullptr;
    uint64_t (*under_boxes)(const Widget&) = nullptr;
    uint64_t (*box_inputs)(const Widget&) = nullptr;
    void (*draw)(Widget&) = nullptr;
    // What its draw paints, false when the widget does not know (a label
    // knows: its texts' ink).
    bool (*painted)(const Widget&, BoxRect&) = nullptr;
};

template <typename W>
uint64_t fingerprint_of(const Widget& w)
{
    return widget_fingerprint(static_cast<const W&>(w));
}

// What a widget draws before its first shaded box: nothing but its place,
// except the table, whose background and border lie under its header cells.
template <typename W>
uint64_t under_boxes_of(const Widget& b)
{
    return Fingerprint().add(b.x1).add(b.y1).add(b.x2).add(b.y2).value;
}

template <>
uint64_t under_boxes_of<ListView>(const Widget& w)
{
    const ListView& t = static_cast<const ListView&>(w);
    const Style s = t.resolve_style();
    Fingerprint f;
    f.add(t.x1).add(t.y1).add(t.x2).add(t.y2).add(t.background).add(t.visible).add(t.enabled);
    f.add(s.border_pixel).add(s.border_width).add(s.text_pixel).add(s.font).add(t.disabled_text);
    f.add(t.header_height).add(t.mode).add(t.columns.size());
    for (const ListColumn& c : t.columns)
        f.add(c.name).add(c.width);
    return f.value;
}

// What a widget's shaded boxes are made of, to foresee a change of their
// composites: its place, style and state. A change missed here is caught
// after the draw, and that frame is drawn again whole.
template <typename W>
uint64_t box_inputs_of(const Widget& b)
{
    Fingerprint f;
    f.add(under_boxes_of<W>(b)).add(b.visible).add(b.enabled).add(b.focused).add(b.style_name);
    const Style s = b.resolve_style();
    f.add(s.fill).add(s.alt_fill).add(s.border).add(s.smooth).add(s.radius).add(s.font).add(rounded_active());
    return f.value;
}

template <>
uint64_t box_inputs_of<Button>(const Widget& w)
{
    const Button& b = static_cast<const Button&>(w);
    return Fingerprint().add(box_inputs_of<Widget>(w)).add(b.pressed).value;
}

template <>
uint64_t box_inputs_of<TextEntry>(const Widget& w)
{
    const TextEntry& t = static_cast<const TextEntry&>(w);
    return Fingerprint().add(box_inputs_of<Widget>(w)).add(t.background).add(t.disabled_background).value;
}

template <>
uint64_t box_inputs_of<Graph>(const Widget& w)
{
    const Graph& g = static_cast<const Graph&>(w);
    return Fingerprint().add(box_inputs_of<Widget>(w)).add(g.background).value;
}

template <typename W>
void draw_of(Widget& w)
{
    static_cast<W&>(w).draw();
}

template <typename W>
bool painted_of(const Widget&, BoxRect&)
{
    return false;
}

template <>
bool painted_of<Label>(const Widget& w, BoxRect& area)
{
    return static_cast<const Label&>(w).painted_area(area);
}

template <typename W>
Entry entry_of(Widget* w, const LayoutRow& row)
{
    return Entry{w, &row, fingerprint_of<W>, under_boxes_of<W>, box_inputs_of<W>, draw_of<W>, painted_of<W>};
}

Entry entry_for(const LayoutRow& row, Widget* w)
{
    switch (row.kind) {
    case WidgetKind::Label:
        return entry_of<Label>(w, row);
    case WidgetKind::Button:
        return entry_of<Button>(w, row);
    case WidgetKind::TextEntry:
        return entry_of<TextEntry>(w, row);
    case WidgetKind::ListView:
        return entry_of<ListView>(w, row);
    case WidgetKind::Graph:
        return entry_of<Graph>(w, row);
    }
    return Entry{};
}

bool is_table(const Entry& e)
{
    return e.row->slot == Slot::Table;
}

// The created widgets in the layout's draw order.
int widgets_in_draw_order(Entry (&e)[widget_count])
{
    int n = 0;
    for (const LayoutRow& row : window_layout)
        if (Widget* w = app_widget(row.slot))
            e[n++] = entry_for(row, w);
    return n;
}

// What a widget draws besides its shaded boxes stays in its box, with the
// outline drawn on its far edges.
BoxRect content_area(const Widget& w)
{
    return BoxRect{w.x1 - 1, w.y1 - 1, w.x2 + 1, w.y2 + 1};
}

BoxRect box_area(const BoxExtent& e)
{
    return e.any ? BoxRect{e.x0, e.y0, e.x1, e.y1} : BoxRect{};
}

BoxRect to_box(const XRectangle& r, int window_width, int window_height)
{
    return BoxRect{r.x, r.y, r.width ? r.x + r.width : window_width, r.height ? r.y + r.height : window_height};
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

// A width or height of 0 reaches the edge, as XClearArea takes it.
void clear(const Canvas& c, const XRectangle& r)
{
    if (c.is_window)
        XClearArea(c.display, c.drawable, r.x, r.y, r.width, r.height, False);
    else
        clear(c, to_box(r, c.width, c.height));
}

void clear_graph_corners(const Canvas& c, const Graph& g)
{
    const int w = g.x2 - g.x1, h = g.y2 - g.y1;
    const int side = std::min(corner_radius(w, h, font_height(g.resolve_style().font)) + 2, std::min(w, h) / 2);
    if (side <= 0)
        return;
    clear(c, BoxRect{g.x1, g.y1, g.x1 + side, g.y1 + side});
    clear(c, BoxRect{g.x2 - side, g.y1, g.x2, g.y1 + side});
    clear(c, BoxRect{g.x1, g.y2 - side, g.x1 + side, g.y2});
    clear(c, BoxRect{g.x2 - side, g.y2 - side, g.x2, g.y2});
}

XRectangle rectangle(int x, int y, int width, int height)
{
    return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                      static_cast<unsigned short>(height)};
}

XRectangle rectangle(const LayoutRow& row)
{
    return rectangle(row.x, row.y, row.width, row.height);
}

// The rectangles a frame clears, derived once from the layout.
struct Clears {
    XRectangle areas[widget_count];
    int count = 0;
};

// The classic look clears the boxes of the widgets whose content changes
// between frames, in their clearing order: the status, cumulative and footer
// labels, which paint no background, and the rows entry.
Clears classic_clears()
{
    Clears c;
    for (const LayoutRow& row : window_layout)
        if (row.classic_clear >= 0) {
            c.areas[row.classic_clear] = rectangle(row);
            ++c.count;
        }
    return c;
}

const Clears changing_areas = classic_clears();

// Shaded images are composed over the window's pixels, so with the rounded look
// each frame starts from the background everywhere but the graph and the table,
// which paint their own, except at the graph's rounded corners: the bands
// above, between and below them and the strips beside them. A width or height
// of 0 reaches the window's edge.
Clears outside_graph_and_table()
{
    const LayoutRow& g = layout_of(Slot::Graph);
    const LayoutRow& t = layout_of(Slot::Table);
    Clears c;
    const auto add = [&](int x, int y, int width, int height) { c.areas[c.count++] = rectangle(x, y, width, height); };
    // A band or strip of no extent is left out: 0 would mean the edge.
    if (g.y > 0)
        add(0, 0, 0, g.y);
    for (const LayoutRow* box : {&g, &t}) {
        if (box->x > 0)
            add(0, box->y, box->x, box->height);
        add(box->x + box->width, box->y, 0, box->height);
        if (box == &g && t.y > g.y + g.height)
            add(0, g.y + g.height, 0, t.y - (g.y + g.height));
    }
    add(0, t.y + t.height, 0, 0);
    return c;
}

const Clears outside_areas = outside_graph_and_table();

// Every clear of the frame: in the classic look the changing areas; in the
// rounded look the background outside the graph and the table, and the
// graph's corners.
void clear_all(const Canvas& c)
{
    if (!rounded_active()) {
        for (int i = 0; i < changing_areas.count; ++i)
            clear(c, changing_areas.areas[i]);
        return;
    }
    for (int i = 0; i < outside_areas.count; ++i)
        clear(c, outside_areas.areas[i]);
    if (app_widgets.graph)
        clear_graph_corners(c, *app_widgets.graph);
}

// The same clears, for one widget about to be redrawn, within what it covered.
void clear_for(const Canvas& c, const Entry& e, const BoxRect& within)
{
    const Widget& w = *e.widget;
    if (!rounded_active()) {
        if (e.row->classic_clear >= 0)
            clear(c, intersect(BoxRect{w.x1, w.y1, w.x2, w.y2}, within));
        return;
    }
    for (int i = 0; i < outside_areas.count; ++i)
        clear(c, intersect(to_box(outside_areas.areas[i], c.width, c.height), within));
    if (e.row->slot == Slot::Graph)
        clear_graph_corners(c, static_cast<const Graph&>(w));
}

// Every widget draws into d.
void draw_into(const Entry* e, int n, Drawable d)
{
    for (int i = 0; i < n; ++i)
        e[i].widget->drawable = d;
}

// What the last frame drew: each widget's digest and the digest of what its
// shaded boxes are made of, and the painted extent and digest of those boxes,
// on which the boxes of later widgets may lie.
struct FrameMemory {
    bool valid = false;
    Drawable target = 0;
    int count = 0;
    uint64_t fingerprint[widget_count] = {};
    uint64_t box_inputs[widget_count] = {};
    BoxRect boxes[widget_count];
    uint64_t boxes_digest[widget_count] = {};
    TableCells table_cells;
    bool painted_known[widget_count] = {};
    BoxRect painted[widget_count];
};

FrameMemory memory;

// The widgets to draw and, for each, the area its draw may change: its own box
// when only what it draws inside changed, with its shaded boxes too when their
// inputs changed. Every widget whose pixels meet such an area is drawn too,
// its boxes included where they lie in one.
struct Plan {
    bool redraw[widget_count] = {};
    BoxRect area[widget_count];
    bool boxes_change[widget_count] = {};
};

// The areas a redraw changes where less than the widget's box: a label's ink
// before and after, the table's changed cells. Only for widgets whose boxes
// stay as they were.
struct Narrowed {
    bool known[widget_count] = {};
    BoxRect area[widget_count];
};

int plan_redraw(const Entry* e, const uint64_t* fingerprint, const uint64_t* box_inputs, int n, Plan& plan,
                const Narrowed& narrowed)
{
    int chosen = 0;
    for (int i = 0; i < n; ++i) {
        plan.boxes_change[i] = box_inputs[i] != memory.box_inputs[i];
        plan.redraw[i] = plan.boxes_change[i] || fingerprint[i] != memory.fingerprint[i];
        plan.area[i] = narrowed.known[i] && !plan.boxes_change[i] ? narrowed.area[i] : content_area(*e[i].widget);
        if (plan.boxes_change[i])
            plan.area[i] = unite(plan.area[i], memory.boxes[i]);
        chosen += plan.redraw[i];
    }
    for (bool grew = chosen > 0; grew;) {
        grew = false;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (i == j || !plan.redraw[j])
                    continue;
                const bool content_met = !plan.redraw[i] && overlap(content_area(*e[i].widget), plan.area[j]);
                const bool boxes_met = !plan.boxes_change[i] && overlap(memory.boxes[i], plan.area[j]);
                if (!content_met && !boxes_met)
                    continue;
                if (!plan.redraw[i])
                    ++chosen;
                plan.redraw[i] = true;
                if (boxes_met) {
                    plan.boxes_change[i] = true;
                    plan.area[i] = unite(plan.area[i], memory.boxes[i]);
                }
                grew = true;
            }
    }
    return chosen;
}

int table_index(const Entry* e, int n)
{
    int i = 0;
    while (i < n && !is_table(e[i]))
        ++i;
    return i < n ? i : -1;
}

// The frame's plan with the table, entry t, redrawn by its changed cells
// alone: when its rows' texts alone changed, and no other widget redrawn
// meets it or its header's boxes. Then now and cells say what it shows and
// which cells to draw; otherwise false, and the plan is not made.
bool plan_by_cells(const Entry* e, const uint64_t* fingerprint, const uint64_t* box_inputs, int n, int t,
                   Narrowed narrowed, Plan& plan, TableCells& now, std::vector<TableCell>& cells)
{
    if (t < 0 || fingerprint[t] == memory.fingerprint[t] || box_inputs[t] != memory.box_inputs[t] ||
        !changed_cells(*app_widgets.table, memory.table_cells, memory.boxes[t], now, cells))
        return false;
    narrowed.known[t] = true;
    narrowed.area[t] = BoxRect{};
    for (const TableCell& c : cells)
        narrowed.area[t] = unite(narrowed.area[t], c.box);
    plan_redraw(e, fingerprint, box_inputs, n, plan, narrowed);
    if (plan.boxes_change[t])
        return false;
    const BoxRect table = content_area(*e[t].widget);
    for (int j = 0; j < n; ++j)
        if (j != t && plan.redraw[j] && overlap(plan.area[j], table))
            return false;
    return true;
}

// The frame as first built: every area of the window cleared, every widget
// drawn into it, every box read back and composed, the window's size asked for
// and all of it copied into the back buffer.
void reference_frame(const AppWindow& app)
{
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e);
    invalidate_frame();
    draw_into(e, n, app.window);
    clear_all(Canvas{app.display, app.window, true, app.background, app.width, app.height});
    for (int i = 0; i < n; ++i)
        e[i].draw(*e[i].widget);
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
    // The worker's capture, which takes the same lock, never sees half a frame.
    const DisplayLock lock(app.display);
    // Without a size heard from the server (a window not made by main) there
    // is nothing to take the shortcuts from.
    if (!frame_shortcuts || app.width <= 0 || app.height <= 0) {
        reference_frame(app);
        return;
    }
    Entry e[widget_count];
    const int n = widgets_in_draw_order(e);
    // In the buffered modes the frame is drawn into the back buffer and only
    // what it changed is copied onto the window: no copy from the window, and
    // no NoExpose event back for it.
    const Pixmap buffer = back_buffer_target(app.display, app.window, app.width, app.height, app.background);
    const Canvas canvas{app.display, buffer ? buffer : app.window, !buffer, app.background, app.width, app.height};
    draw_into(e, n, canvas.drawable);
    uint64_t fingerprint[widget_count] = {};
    uint64_t box_inputs[widget_count] = {};
    bool painted_known[widget_count] = {};
    BoxRect painted[widget_count];
    Narrowed narrowed;
    for (int i = 0; i < n; ++i) {
        fingerprint[i] = e[i].fingerprint(*e[i].widget);
        box_inputs[i] = e[i].box_inputs(*e[i].widget);
        painted_known[i] = e[i].painted(*e[i].widget, painted[i]);
        narrowed.known[i] = painted_known[i] && memory.painted_known[i];
        narrowed.area[i] = unite(painted[i], memory.painted[i]);
    }
    const bool everything =
        !memory.valid || memory.count != n || memory.target != canvas.drawable || (buffer && !back_buffer.valid);
    // Kept across frames, so a frame allocates nothing.
    static TableCells table_now;
    static std::vector<TableCell> cells;
    Plan plan;
    bool cells_only = false;
    if (everything) {
        std::fill(plan.redraw, plan.redraw + n, true);
        std::fill(plan.boxes_change, plan.boxes_change + n, true);
    } else {
        const int t = table_index(e, n);
        cells_only = plan_by_cells(e, fingerprint, box_inputs, n, t, narrowed, plan, table_now, cells);
        if (!cells_only) {
            plan = Plan{};
            if (plan_redraw(e, fingerprint, box_inputs, n, plan, narrowed) == 0)
                return;
        }
    }

    // What the redrawn widgets may change is cleared first, and it is the only
    // part copied onto the window.
    static std::vector<XRectangle> changed;
    changed.clear();
    const auto note_change = [&](const BoxRect& r) {
        if (!r.empty())
            changed.push_back(rectangle(r.x0, r.y0, r.width(), r.height()));
    };
    if (everything)
        clear_all(canvas);
    else
        for (int i = 0; i < n; ++i)
            if (plan.redraw[i] && !(cells_only && is_table(e[i]))) {
                note_change(plan.area[i]);
                clear_for(canvas, e[i], plan.area[i]);
            }

    int current = 0;
    BoxContext context{canvas.drawable, app.width, app.height, [&](int x0, int y0, int x1, int y1) {
                           Fingerprint f;
                           f.add(e[current].under_boxes(*e[current].widget));
                           const BoxRect r{x0, y0, x1, y1};
                           for (int j = 0; j < current; ++j) {
                               if (overlap(content_area(*e[j].widget), r))
                                   f.add(j).add(fingerprint[j]);
                               if (overlap(memory.boxes[j], r))
                                   f.add(j).add(memory.boxes_digest[j]);
                           }
                           return f.value;
                       }};
    bool unforeseen = false;
    for (current = 0; current < n; ++current) {
        if (!plan.redraw[current])
            continue;
        if (cells_only && is_table(e[current])) {
            // Its boxes stay as they were, and so does what memory says of them.
            draw_cells(*app_widgets.table, table_now, cells);
            for (const TableCell& c : cells)
                note_change(c.box);
            std::swap(memory.table_cells, table_now);
            continue;
        }
        // Boxes left as they were are copied only inside the widget's own box:
        // their pixels outside it are already on the window.
        context.keep_outside = !plan.boxes_change[current];
        context.inside = content_area(*e[current].widget);
        drawn_box_extent = BoxExtent{};
        box_context = &context;
        e[current].draw(*e[current].widget);
        box_context = nullptr;
        if (is_table(e[current]))
            note_cells_shown(*app_widgets.table, memory.table_cells);
        const BoxRect boxes = box_area(drawn_box_extent);
        unforeseen |= !plan.boxes_change[current] &&
                      (drawn_box_extent.digest != memory.boxes_digest[current] || boxes != memory.boxes[current]);
        memory.boxes[current] = boxes;
        memory.boxes_digest[current] = drawn_box_extent.digest;
        if (plan.boxes_change[current] && !everything)
            note_change(boxes);
    }
    if (unforeseen) {
        invalidate_frame();
        render_all();
        return;
    }
    std::copy(fingerprint, fingerprint + n, memory.fingerprint);
    std::copy(box_inputs, box_inputs + n, memory.box_inputs);
    std::copy(painted_known, painted_known + n, memory.painted_known);
    std::copy(painted, painted + n, memory.painted);
    memory.count = n;
    memory.target = canvas.drawable;
    memory.valid = true;
    if (buffer)
        show_back_buffer_areas(app.display, app.window, changed.data(), static_cast<int>(changed.size()), everything);
    // One flush for the whole frame, not one per widget.
    XFlush(app.display);
}
