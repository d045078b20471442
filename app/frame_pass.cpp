#include "app/frame_pass.h"

#include <algorithm>

#include "app/frame_clears.h"
#include "app/frame_entries.h"
#include "app/main_window.h"
#include "app/reference_frame.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_clip.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/pointer_underlay.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/table_cells.h"
#include "toolkit/widgets/table_scroll.h"

namespace {

// What paints over widget i's pixels besides it: the other widgets, as drawn
// last frame and now, and the frame's clears.
const std::vector<BoxRect>& around(int i, FrameScratch& s)
{
    const DrawnWidgets& was = frame_record.memory.widgets;
    std::vector<BoxRect>& around = s.around;
    around.clear();
    for (size_t j = 0; j < s.now.extent.size(); ++j)
        if (j != static_cast<size_t>(i)) {
            around.push_back(was.extent[j]);
            around.push_back(s.now.extent[j]);
        }
    const Clears clears = reference_clears();
    around.insert(around.end(), clears.areas, clears.areas + clears.count);
    return around;
}

// A table whose shown texts alone changed: its rows that show what rows below
// them showed are copied up when it is drawn into the back buffer, and its
// changed cells, when they can be drawn alone, are the rest of its damage.
bool damage_of_cells(const FrameEntry& e, int i, bool buffered, FrameScratch& s)
{
    const FrameMemory& m = frame_record.memory;
    const ListView& table = static_cast<const ListView&>(*e.widget);
    const size_t k = static_cast<size_t>(i);
    // Exposed pixels are lost: a table that meets them draws there whole.
    for (const BoxRect& r : m.exposed)
        if (overlap(r, s.now.extent[k]))
            return false;
    if (s.now.all_but_texts[k] != m.widgets.all_but_texts[k])
        return false;
    const BoxRect keep_out = composites_painted_by(i);
    s.copies.clear();
    if (buffered)
        plan_row_copies(table, m.widgets.table_cells, s.now.table_cells, keep_out, around(i, s), s.copies, s.copied);
    if (!changed_cells(table, s.copies.empty() ? m.widgets.table_cells : s.copied, s.now.table_cells, keep_out,
                       s.cells))
        return false;
    for (const RowCopy& c : s.copies)
        s.damage.add(copy_box(table, c));
    for (const CellRun& run : s.cells)
        s.damage.add(run_box(table, run));
    s.cells_of = i;
    return true;
}

// What changed of widget i: its drawn extents, old and new, or only its
// content's when its boxes are made as before (those pixels stay).
void damage_of(const FrameEntry& e, int i, const Canvas& c, FrameScratch& s)
{
    const BoxRect canvas{0, 0, c.width, c.height};
    const DrawnWidgets& was = frame_record.memory.widgets;
    const size_t k = static_cast<size_t>(i);
    const bool boxes_kept = s.now.boxes[k] == was.boxes[k];
    if (boxes_kept && e.kind == WidgetKind::ListView && damage_of_cells(e, i, !c.is_window, s))
        return;
    s.damage.add(intersect(boxes_kept ? was.content[k] : was.extent[k], canvas));
    s.damage.add(intersect(boxes_kept ? s.now.content[k] : s.now.extent[k], canvas));
}

void add_marks(const PointerMarks& m, Damage& damage)
{
    damage.add(m.across);
    damage.add(m.along);
    damage.add(m.readout);
}

// A frame in which only a graph's pointer moved, drawn into the back buffer
// that its underlay was kept from: its damage is where its marks were and
// are. (Only a frame drawn onto the window loses pixels to exposures; the
// widgets before the graph are covered by the underlay, those after it drawn
// again over the marks.)
bool damage_of_pointer(const FrameEntry* e, int n, const Canvas& c, FrameScratch& s)
{
    const DrawnWidgets& was = frame_record.memory.widgets;
    const PointerUnderlay& u = frame_record.underlay;
    int changed = -1;
    for (int i = 0; i < n; ++i)
        if (s.now.fingerprint[static_cast<size_t>(i)] != was.fingerprint[static_cast<size_t>(i)]) {
            if (changed >= 0)
                return false;
            changed = i;
        }
    const size_t k = static_cast<size_t>(changed);
    if (changed < 0 || e[changed].kind != WidgetKind::Graph || c.is_window || !u.valid || u.source != c.drawable ||
        s.now.all_but_pointer[k] != was.all_but_pointer[k] || s.now.boxes[k] != was.boxes[k])
        return false;
    add_marks(was.marks[k], s.damage);
    add_marks(s.now.marks[k], s.damage);
    s.pointer_of = changed;
    // Where nothing else paints in the damage, the pixels outside the old
    // marks already are the underlay's; otherwise what is drawn there again
    // (a clear, another widget) must find the underlay under the new ones too.
    const std::vector<BoxRect>& others = around(changed, s);
    const bool alone = std::none_of(others.begin(), others.end(), [&](const BoxRect& r) { return s.damage.meets(r); });
    if (alone)
        s.restore = {was.marks[k].across, was.marks[k].along, was.marks[k].readout};
    else
        s.restore = s.damage.rects;
    return true;
}

// The damage: what changed of the widgets whose fingerprint changed; all of
// the canvas when the last frame's memory does not hold for it. An unchanged
// widget's extent is the one remembered. Every widget is measured before any
// damage is taken: a table's copied rows must miss them all.
void measure(const FrameEntry* e, int n, const Canvas& c, bool whole, FrameScratch& s)
{
    const DrawnWidgets& was = frame_record.memory.widgets;
    s.shown_known = false;
    s.cells_of = -1;
    s.pointer_of = -1;
    s.copies.clear();
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const WidgetDigest d = e[i].ops->digest(*e[i].widget);
        s.now.fingerprint[k] = d.all;
        s.now.boxes[k] = d.boxes;
        s.now.all_but_texts[k] = d.all_but_texts;
        const bool same = !whole && d.all == was.fingerprint[k];
        const DrawnExtent x = same ? DrawnExtent{was.extent[k], was.content[k]} : e[i].ops->extent(*e[i].widget);
        s.now.extent[k] = x.all;
        s.now.content[k] = x.content;
        s.now.all_but_pointer[k] = d.all_but_pointer;
        s.now.marks[k] = e[i].kind != WidgetKind::Graph ? PointerMarks{}
                         : same                         ? was.marks[k]
                                                        : static_cast<const Graph&>(*e[i].widget).pointer_marks();
        if (!same && e[i].kind == WidgetKind::ListView) {
            shown_cells(static_cast<const ListView&>(*e[i].widget), s.now.table_cells);
            s.shown_known = true;
        }
    }
    if (whole) {
        s.damage.add(BoxRect{0, 0, c.width, c.height});
        return;
    }
    if (damage_of_pointer(e, n, c, s))
        return;
    for (int i = 0; i < n; ++i)
        if (s.now.fingerprint[static_cast<size_t>(i)] != was.fingerprint[static_cast<size_t>(i)])
            damage_of(e[i], i, c, s);
}

// What was exposed since the last frame joins its damage, once.
void add_exposed(const Canvas& c, bool whole, Damage& damage)
{
    std::vector<BoxRect>& exposed = frame_record.memory.exposed;
    if (!whole)
        for (const BoxRect& r : exposed)
            damage.add(intersect(r, BoxRect{0, 0, c.width, c.height}));
    exposed.clear();
}

// Widget i drawn inside the damage: a table's cells alone, a graph's pointer
// marks alone, or the whole widget clipped to the damage. The frame's known
// pixels then lose its content's extent. A widget paints its boxes before
// anything else, or tells the known pixels what it paints before them (a
// table's header).
void draw_widget(const Canvas& c, const FrameEntry& e, int i, FrameScratch& s, BoxContext& context)
{
    const size_t k = static_cast<size_t>(i);
    GC gc = app_window.gc;
    // Its cells are its damage, and all it paints: no clip to cut each
    // glyph by. Its boxes stay as its last draw left them.
    if (i == s.cells_of) {
        clear_frame_clip(c.display, gc);
        copy_rows(static_cast<const ListView&>(*e.widget), frame_quiet_gc(c.display), s.copies);
        draw_table_cells(*e.widget, frame_record.memory.widgets.table_cells, s.cells);
    } else if (i == s.pointer_of) {
        clear_frame_clip(c.display, gc);
        for (const BoxRect& r : s.restore)
            restore_pointer_underlay(c.display, r);
        start_line(*e.widget);
        static_cast<Graph&>(*e.widget).draw_marks();
    } else {
        set_frame_clip(c.display, gc, s.damage, s.now.extent[k]);
        context.widget = i;
        ++frame_record.draws[k];
        frame_record.boxes_drawn = 0;
        frame_record.box_context = &context;
        // A graph drawn whole into the back buffer keeps what its marks cover.
        PointerUnderlay& u = frame_record.underlay;
        u.wanted = e.kind == WidgetKind::Graph && !c.is_window &&
                   s.damage.covers(static_cast<const Graph&>(*e.widget).plot_rect());
        e.ops->draw(*e.widget);
        u.wanted = false;
        frame_record.box_context = nullptr;
    }
    known_unknown(c.drawable, s.now.content[k]);
}

// Inside the damage the frame does what the reference frame does: its clears,
// cut to the damage, then every widget whose drawn extent meets the damage, in
// layout order, clipped to it (where it meets its extent). Nothing is painted
// outside it.
void draw_damage(const Canvas& c, const FrameEntry* e, int n, FrameScratch& s)
{
    const Damage& damage = s.damage;
    const DrawnWidgets& now = s.now;
    known_frame_start(c.drawable, damage);
    const Clears clears = reference_clears();
    for (int i = 0; i < clears.count; ++i)
        for (const BoxRect& r : damage.rects)
            clear(c, intersect(clears.areas[i], r));
    BoxContext context{c.drawable, c.width, c.height, &damage, [&](const BoxRect& r) {
                           Fingerprint f;
                           f.add(now.boxes[static_cast<size_t>(context.widget)]);
                           for (int j = 0; j < context.widget; ++j)
                               if (overlap(now.content[static_cast<size_t>(j)], r))
                                   f.add(j).add(now.fingerprint[static_cast<size_t>(j)]);
                           return f.value;
                       }};
    frame_record.draws.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (damage.meets(now.extent[static_cast<size_t>(i)]))
            draw_widget(c, e[i], i, s, context);
    clear_frame_clip(c.display, app_window.gc);
    known_frame_end();
}

// Copied, not swapped: the frame still draws from what it measured, and the
// copies reuse the memory's storage.
void remember(Drawable target, FrameScratch& s)
{
    FrameMemory& m = frame_record.memory;
    m.valid = true;
    m.target = target;
    m.widgets.fingerprint = s.now.fingerprint;
    m.widgets.boxes = s.now.boxes;
    m.widgets.all_but_texts = s.now.all_but_texts;
    m.widgets.extent = s.now.extent;
    m.widgets.content = s.now.content;
    m.widgets.all_but_pointer = s.now.all_but_pointer;
    m.widgets.marks = s.now.marks;
    if (s.shown_known)
        m.widgets.table_cells.swap(s.now.table_cells);
}

// A widget drawn now is remembered by where its boxes really painted, not
// where their shadows might: the widgets around it meet it less often.
void remember_painted(int n, const Damage& damage)
{
    FrameMemory& m = frame_record.memory;
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (damage.meets(m.widgets.extent[k]))
            m.widgets.extent[k] = unite(m.widgets.content[k], composites_painted_by(i));
    }
}

// Room for n widgets' measures (none of their storage is given back).
void size_scratch(DrawnWidgets& now, int n)
{
    const size_t k = static_cast<size_t>(n);
    now.fingerprint.resize(k);
    now.boxes.resize(k);
    now.all_but_texts.resize(k);
    now.extent.resize(k);
    now.content.resize(k);
    now.all_but_pointer.resize(k);
    now.marks.resize(k);
}

// In the buffered modes the frame is drawn into the back buffer and only the
// damage is copied onto the window; in Immediate mode onto the window itself.
void damage_pass(const AppWindow& app)
{
    const Pixmap buffer = back_buffer_target(app.display, app.window, app.width, app.height, app.background);
    const Canvas canvas{app.display, buffer ? buffer : app.window, !buffer, app.background, app.width, app.height};
    FrameEntry e[slot_count];
    const int n = frame_entries(e, canvas.drawable);
    const FrameMemory& m = frame_record.memory;
    const bool whole = !m.valid || m.target != canvas.drawable ||
                       m.widgets.fingerprint.size() != static_cast<size_t>(n) || (buffer && !frame_record.buffer.valid);
    FrameScratch& s = frame_record.scratch;
    s.damage.clear();
    size_scratch(s.now, n);
    measure(e, n, canvas, whole, s);
    add_exposed(canvas, whole, s.damage);
    remember(canvas.drawable, s);
    if (s.damage.empty())
        return;
    ++frame_record.frames_drawn;
    draw_damage(canvas, e, n, s);
    remember_painted(n, s.damage);
    if (buffer)
        show_back_buffer_areas(app.display, app.window, s.damage);
    XFlush(app.display); // one flush for the whole frame, not one per widget
}

} // namespace

void frame_exposed(int x, int y, int width, int height)
{
    FrameMemory& m = frame_record.memory;
    if (m.valid && m.target == app_window.window)
        m.exposed.push_back(BoxRect{x, y, x + width, y + height});
    else
        m.valid = false;
}

void render_all()
{
    const AppWindow& app = app_window;
    if (!app.display)
        return;
    // Nothing drawn before the window's first Expose can be seen, and that
    // Expose draws the whole frame: the shortcuts draw none before it.
    if (frame_shortcuts && !frame_record.buffer.seen_expose)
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
