/*
 * Works out which areas a frame wipes, and wipes them. reference_clears lists the rectangles,
 * taken from layout rows in the classic look and from bands around the graph and table in the
 * rounded one; clear fills one and records its pixels as background.
 */
#include "app/frame_clears.h"

#include <algorithm>

#include "app/app_widgets.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"

namespace {

// Far enough to reach the edge of any window.
constexpr int far_edge = 32767;

BoxRect box_of(const LayoutRow& row)
{
    return BoxRect{row.x, row.y, row.x + row.width, row.y + row.height};
}

} // namespace

void clear(const Canvas& c, const BoxRect& r)
{
    // XClearArea takes a zero width or height as everything up to the window's edge, so an empty
    // box must stop here.
    if (r.empty())
        return;
    if (c.is_window)
        XClearArea(c.display, c.drawable, r.x0, r.y0, static_cast<unsigned>(r.width()),
                   static_cast<unsigned>(r.height()), False);
    else
        fill_quietly(c.display, c.drawable, c.background, r.x0, r.y0, r.width(), r.height());
    known_fill(c.drawable, r, c.background);
}

Clears reference_clears()
{
    Clears c;
    if (!rounded_active()) {
        // Areas are listed by ascending classic_clear; a row whose value is outside 0 to
        // slot_count - 1 adds none.
        for (int order = 0; order < slot_count; ++order)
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
    if (const Graph* graph = app_widgets.graph()) {
        const int w = graph->x2 - graph->x1, h = graph->y2 - graph->y1;
        // A radius of 8 gives corner squares of 10; in a graph 16 high, half the height cuts them
        // to 8, so they never overlap.
        const int side =
            std::min(corner_radius(w, h, font_height(graph->resolve_style().font)) + 2, std::min(w, h) / 2);
        for (const int x : {graph->x1, graph->x2 - side})
            for (const int y : {graph->y1, graph->y2 - side})
                c.add(BoxRect{x, y, x + side, y + side});
    }
    return c;
}
