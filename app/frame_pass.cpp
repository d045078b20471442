#include "app/frame_pass.h"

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
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/table_cells.h"

namespace {

// This frame's digests and drawn extents, and what the table shows.
struct ThisFrame {
    WidgetDigest digest[slot_count];
    DrawnExtent extent[slot_count];
    ShownCells shown;
    bool shown_known = false;
    // The table drawn by its changed cells alone, and those cells.
    int cells_of = -1;
    std::vector<CellRun> cells;
};

// A table whose shown texts alone changed: its changed cells, when they can
// be drawn alone, are its damage.
bool damage_of_cells(const FrameEntry& e, int i, ThisFrame& this_frame, Damage& damage)
{
    const FrameMemory& m = frame_record.memory;
    const ListView& table = static_cast<const ListView&>(*e.widget);
    // Exposed pixels are lost: a table that meets them draws there whole.
    for (const BoxRect& r : m.exposed)
        if (overlap(r, this_frame.extent[i].all))
            return false;
    if (this_frame.digest[i].all_but_texts != m.all_but_texts[static_cast<size_t>(i)] ||
        !changed_cells(table, m.table_cells, this_frame.shown, composites_painted_by(i), this_frame.cells))
        return false;
    for (const CellRun& run : this_frame.cells)
        damage.add(run_box(table, run));
    this_frame.cells_of = i;
    return true;
}

// What changed of widget i: its drawn extents, old and new, or only its
// content's when its boxes are made as before (those pixels stay).
void damage_of(const FrameEntry& e, int i, const BoxRect& canvas, ThisFrame& this_frame, Damage& damage)
{
    const FrameMemory& m = frame_record.memory;
    const size_t k = static_cast<size_t>(i);
    const bool boxes_kept = this_frame.digest[i].boxes == m.boxes[k];
    if (boxes_kept && e.kind == WidgetKind::ListView && damage_of_cells(e, i, this_frame, damage))
        return;
    damage.add(intersect(boxes_kept ? m.content[k] : m.extent[k], canvas));
    damage.add(intersect(boxes_kept ? this_frame.extent[i].content : this_frame.extent[i].all, canvas));
}

// The damage: what changed of the widgets whose fingerprint changed; all of
// the canvas when the last frame's memory does not hold for it. An unchanged
// widget's extent is the one remembered.
void measure(const FrameEntry* e, int n, const Canvas& c, bool whole, ThisFrame& this_frame, Damage& damage)
{
    const FrameMemory& m = frame_record.memory;
    const BoxRect canvas{0, 0, c.width, c.height};
    this_frame.shown_known = false;
    this_frame.cells_of = -1;
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        this_frame.digest[i] = e[i].digest(*e[i].widget);
        const bool same = !whole && this_frame.digest[i].all == m.fingerprint[k];
        this_frame.extent[i] = same ? DrawnExtent{m.extent[k], m.content[k]} : e[i].extent(*e[i].widget);
        if (same)
            continue;
        if (e[i].kind == WidgetKind::ListView) {
            shown_cells(static_cast<const ListView&>(*e[i].widget), this_frame.shown);
            this_frame.shown_known = true;
        }
        if (!whole)
            damage_of(e[i], i, canvas, this_frame, damage);
    }
    if (whole)
        damage.add(canvas);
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

// Inside the damage the frame does what the reference frame does: its clears,
// cut to the damage, then every widget whose drawn extent meets the damage, in
// layout order, clipped to it (where it meets its extent). Nothing is painted
// outside it.
void draw_damage(const Canvas& c, const FrameEntry* e, int n, const ThisFrame& this_frame, const Damage& damage)
{
    const Clears clears = reference_clears();
    for (int i = 0; i < clears.count; ++i)
        for (const BoxRect& r : damage.rects)
            clear(c, intersect(clears.areas[i], r));
    GC gc = app_window.gc;
    BoxContext context{c.drawable, c.width, c.height, &damage, [&](const BoxRect& r) {
                           Fingerprint f;
                           f.add(this_frame.digest[context.widget].boxes);
                           for (int j = 0; j < context.widget; ++j)
                               if (overlap(this_frame.extent[j].content, r))
                                   f.add(j).add(this_frame.digest[j].all);
                           return f.value;
                       }};
    frame_record.draws.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!damage.meets(this_frame.extent[i].all))
            continue;
        // Its cells are its damage, and all it paints: no clip to cut each
        // glyph by. Its boxes stay as its last draw left them.
        if (i == this_frame.cells_of) {
            clear_frame_clip(c.display, gc);
            draw_table_cells(*e[i].widget, frame_record.memory.table_cells, this_frame.cells);
            continue;
        }
        set_frame_clip(c.display, gc, damage, this_frame.extent[i].all);
        context.widget = i;
        ++frame_record.draws[static_cast<size_t>(i)];
        frame_record.boxes_drawn = 0;
        frame_record.box_context = &context;
        e[i].draw(*e[i].widget);
        frame_record.box_context = nullptr;
    }
    clear_frame_clip(c.display, gc);
}

void remember(Drawable target, int n, ThisFrame& this_frame)
{
    FrameMemory& m = frame_record.memory;
    m.valid = true;
    m.target = target;
    m.fingerprint.clear();
    m.boxes.clear();
    m.all_but_texts.clear();
    m.extent.clear();
    m.content.clear();
    for (int i = 0; i < n; ++i) {
        m.fingerprint.push_back(this_frame.digest[i].all);
        m.boxes.push_back(this_frame.digest[i].boxes);
        m.all_but_texts.push_back(this_frame.digest[i].all_but_texts);
        m.extent.push_back(this_frame.extent[i].all);
        m.content.push_back(this_frame.extent[i].content);
    }
    if (this_frame.shown_known)
        m.table_cells.swap(this_frame.shown);
}

// A widget drawn now is remembered by where its boxes really painted, not
// where their shadows might: the widgets around it meet it less often.
void remember_painted(int n, const Damage& damage)
{
    FrameMemory& m = frame_record.memory;
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (damage.meets(m.extent[k]))
            m.extent[k] = unite(m.content[k], composites_painted_by(i));
    }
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
    const bool whole = !m.valid || m.target != canvas.drawable || m.fingerprint.size() != static_cast<size_t>(n) ||
                       (buffer && !back_buffer.valid);
    // Kept across frames, so a frame allocates nothing.
    static Damage damage;
    static ThisFrame this_frame;
    damage.clear();
    measure(e, n, canvas, whole, this_frame, damage);
    add_exposed(canvas, whole, damage);
    remember(canvas.drawable, n, this_frame);
    if (damage.empty())
        return;
    draw_damage(canvas, e, n, this_frame, damage);
    remember_painted(n, damage);
    if (buffer)
        show_back_buffer_areas(app.display, app.window, damage);
    XFlush(app.display); // one flush for the whole frame, not one per widget
}

} // namespace

void invalidate_frame()
{
    frame_record.memory.valid = false;
    forget_composed_boxes();
}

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
    if (frame_shortcuts && !back_buffer.seen_expose)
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
