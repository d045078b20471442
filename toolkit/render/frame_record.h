#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/cell_run.h"
#include "toolkit/render/damage.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/painted_pixels.h"
#include "toolkit/render/pixel_tiles.h"
#include "toolkit/render/pointer_marks.h"
#include "toolkit/render/pointer_underlay.h"
#include "toolkit/render/shaded_box_cache.h"

// One shaded box at one place: its composite on the server, and a GC clipped
// to the pixels it paints (set once per composition: the server turns the
// clip into a region each time it is set).
struct ComposedSlot {
    // 0 while no valid composite is kept.
    uint64_t key = 0;
    Pixmap pixels = 0;
    GC through_paint = nullptr;
    bool clipped = false;
    int width = 0;
    int height = 0;
    ShadedBoxSpec spec;
    // The pixels whose alpha is above 0, in image coordinates.
    BoxRect ink;
    // The kept composite's pixels as this side made them, in the drawable's
    // coordinates.
    PixelRuns composite;
    // Where it was last drawn: those pixels in the drawable, by the widget of
    // that place in the frame's order, its sequence-th box, in that widget's
    // stamp-th draw.
    BoxRect painted;
    int widget = -1;
    int sequence = 0;
    uint64_t stamp = 0;
};

// A box's place: the drawable and the box's edges.
using BoxPlace = std::tuple<Drawable, int, int, int, int>;

// What the frame knows while a widget draws: its drawable and size, the
// damage it draws in, and a digest of what this frame has drawn under a
// rectangle before the box. A shaded box whose inputs and under-digest are as
// when it was composed is copied from its kept composite.
struct BoxContext {
    Drawable drawable = 0;
    int width = 0;
    int height = 0;
    const Damage* damage = nullptr;
    // The digest of the content (all but the kept composites) drawn under a
    // rectangle so far; the composites under it add their own keys.
    std::function<uint64_t(const BoxRect&)> under;
    // The drawing widget's place in the frame's order.
    int widget = 0;
};

// What a frame drew of each widget, in draw order: its fingerprint, the
// digests of what its boxes are made of and of all but a table's shown texts,
// and its drawn extent and content's extent, on its target; the texts the
// table showed in its drawn rows; and the digest of all but a graph's pointer,
// with where its marks painted.
struct DrawnWidgets {
    std::vector<uint64_t> fingerprint;
    std::vector<uint64_t> boxes;
    std::vector<uint64_t> all_but_texts;
    std::vector<BoxRect> extent;
    std::vector<BoxRect> content;
    std::vector<std::vector<std::string>> table_cells;
    std::vector<uint64_t> all_but_pointer;
    std::vector<PointerMarks> marks;
};

// What the last frame drew, and on which target.
struct FrameMemory {
    bool valid = false;
    Drawable target = 0;
    DrawnWidgets widgets;
    // Parts of the window exposed since, whose pixels are lost (frames drawn
    // straight onto the window): the next frame's damage takes them.
    std::vector<BoxRect> exposed;
};

// What the frame being drawn works in, kept across frames so a frame
// allocates nothing: its damage, what it measured of each widget (the table's
// texts only when it looked at them), the table's cells when they alone are
// drawn (and the rows copied before them, with the texts the table shows
// once they are), the graph whose pointer marks alone moved and where its
// underlay is copied back, what others paint over the table or the graph,
// the boxes copied onto the window, the words of a box the reference path
// composes, and the clip a box composed in a frame is drawn within.
struct FrameScratch {
    Damage damage;
    DrawnWidgets now;
    bool shown_known = false;
    int cells_of = -1;
    int pointer_of = -1;
    std::vector<BoxRect> restore;
    std::vector<CellRun> cells;
    std::vector<RowCopy> copies;
    std::vector<std::vector<std::string>> copied;
    std::vector<BoxRect> around;
    std::vector<BoxRect> shown;
    std::vector<uint32_t> words;
    std::vector<BoxRect> allowed;
};

// A server-side copy of the last finished frame: the buffered modes' drawing
// target, copied onto the window where a frame changed it, and what repairs
// Expose damage (back_buffer.h).
struct BackBuffer {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
    bool valid = false;
    bool seen_expose = false;
    Window window = 0;
};

// The window size for which the server had no memory for a back buffer: until
// the size changes, frames go straight to the window and an Expose draws a
// frame.
struct RefusedSize {
    int width = 0;
    int height = 0;
};

// The clip the frame set on the drawing widget's GC (frame_clip.h), and the
// list a widget's own clip within it was made of; kept, so a frame allocates
// nothing. Only these set a clip on the frame's GC, so they know when it has
// none: Xlib would send each clip-mask of None again.
struct FrameClip {
    bool clipped = false;
    std::vector<XRectangle> rects;
    std::vector<XRectangle> within;
    GC unclipped = nullptr;
};

// The frame machinery's own state, for the one window: made by
// open_frame_record when the window is, freed by close_frame_record (or
// forgotten when its display closes first). The back buffer changes only
// under the display lock, which the worker's capture takes to read it.
struct FrameRecord {
    Display* display = nullptr;
    // Unclipped, and asks for no GraphicsExpose or NoExpose: the back buffer's
    // fills and copies, and the composites' own writes.
    GC quiet_gc = nullptr;
    BackBuffer buffer;
    RefusedSize refused;
    std::map<BoxPlace, ComposedSlot> composites;
    // Set around each widget's draw in a frame; null otherwise (every box is
    // then read back and composed, as the reference frame does).
    const BoxContext* box_context = nullptr;
    FrameMemory memory;
    // How often each widget, by its place in the frame's order, was drawn
    // (a graph whose marks alone moved is not); and how many boxes the
    // drawing widget has drawn so far.
    std::vector<uint64_t> draws;
    int boxes_drawn = 0;
    // Frames that drew anything, since the record was opened.
    uint64_t frames_drawn = 0;
    FrameClip clip;
    KnownPixels known;
    PixelTiles tiles;
    FrameScratch scratch;
    PointerUnderlay underlay;
};

extern FrameRecord frame_record;

// A fresh record for the display's window, and for tests that draw without
// one (what another record held is forgotten, not freed).
void open_frame_record(Display* display);

// Frees the record's GCs and pixmaps, the back buffer's too, while its display
// is still open.
void close_frame_record();

// Frees a kept composite's pixmaps and GC on the display, and empties it.
void free_composed_slot(Display* display, ComposedSlot& slot);

// The next frame draws everything, composing every shaded box anew: the last
// frame's memory is forgotten and every kept composite freed (its pixmaps,
// mask and GC on the server). After a size change: a frame's target changes
// only with its size, so no composite outlives its target.
void forget_frame();

// The record's quiet GC, made on first use; display is the record's.
GC frame_quiet_gc(Display* display);
