#include "app/frame_pass.h"

#include "app/main_window.h"
#include "toolkit/render/back_buffer.h"

namespace {

// The areas whose content changes between frames: status, cumulative, footer, rows entry.
const XRectangle changing_areas[] = {
    {20, 40, 920, 26},
    {20, 68, 920, 26},
    {20, 600, 920, 28},
    {70, 545, 60, 34},
};

} // namespace

void render_all()
{
    const AppWindow& app = app_window;
    if (!app.display)
        return;
    for (const XRectangle& r : changing_areas)
        XClearArea(app.display, app.window, r.x, r.y, r.width, r.height, False);
    XFlush(app.display);
    refresh_back_buffer(app.display, app.window);
}
