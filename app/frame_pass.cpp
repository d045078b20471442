#include "app/frame_pass.h"

#include <algorithm>

#include "app/app_widgets.h"
#include "app/main_window.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"

namespace {

// The areas whose content changes between frames: status, cumulative, footer, rows entry.
const XRectangle changing_areas[] = {
    {20, 40, 920, 26},
    {20, 68, 920, 26},
    {20, 600, 920, 28},
    {70, 545, 60, 34},
};

// Shaded images are composed over the window's pixels, so with the rounded look
// each frame starts from the background everywhere but the graph and the table,
// which paint their own, except at the graph's rounded corners. A width or
// height of 0 reaches the window's edge.
const XRectangle outside_graph_and_table[] = {
    {0, 0, 0, 100},   {0, 100, 20, 190}, {940, 100, 0, 190}, {0, 290, 0, 10},
    {0, 300, 20, 230}, {940, 300, 0, 230}, {0, 530, 0, 0},
};

template <typename W>
void draw(W* widget)
{
    if (widget)
        widget->draw();
}

void clear_graph_corners(Display* display, Window window, const Graph& g)
{
    const int w = g.x2 - g.x1, h = g.y2 - g.y1;
    const int side = std::min(corner_radius(w, h, font_height(g.resolve_style().font)) + 2, std::min(w, h) / 2);
    if (side <= 0)
        return;
    const unsigned s = static_cast<unsigned>(side);
    XClearArea(display, window, g.x1, g.y1, s, s, False);
    XClearArea(display, window, g.x2 - side, g.y1, s, s, False);
    XClearArea(display, window, g.x1, g.y2 - side, s, s, False);
    XClearArea(display, window, g.x2 - side, g.y2 - side, s, s, False);
}

void clear_areas(Display* display, Window window)
{
    if (rounded_active()) {
        for (const XRectangle& r : outside_graph_and_table)
            XClearArea(display, window, r.x, r.y, r.width, r.height, False);
        if (app_widgets.graph)
            clear_graph_corners(display, window, *app_widgets.graph);
    } else
        for (const XRectangle& r : changing_areas)
            XClearArea(display, window, r.x, r.y, r.width, r.height, False);
}

} // namespace

void render_all()
{
    const AppWindow& app = app_window;
    if (!app.display)
        return;
    clear_areas(app.display, app.window);
    const AppWidgets& w = app_widgets;
    draw(w.header);
    draw(w.status);
    draw(w.cumulative);
    draw(w.graph);
    draw(w.table);
    draw(w.top_label);
    draw(w.rows_entry);
    draw(w.refresh);
    draw(w.stop);
    draw(w.example);
    draw(w.selftest);
    draw(w.footer);
    XFlush(app.display);
    refresh_back_buffer(app.display, app.window);
}
