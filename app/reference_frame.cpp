/*
 * Draws a complete frame in one go, the clears first and the widgets over them in entry order,
 * either on the window, from which the back buffer is then refreshed, or into a drawable given by
 * the caller.
 */
#include "app/reference_frame.h"

#include "app/frame_clears.h"
#include "app/frame_entries.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/back_buffer.h"

namespace {

// Every clear and every widget on the canvas, the frame's memory forgotten.
void draw_whole(const Canvas& canvas)
{
    FrameEntry e[slot_count];
    const int n = frame_entries(e, canvas.drawable);
    forget_frame();
    const Clears clears = reference_clears();
    for (int i = 0; i < clears.count; ++i)
        clear(canvas, clears.areas[i]);
    for (int i = 0; i < n; ++i)
        e[i].ops->draw(*e[i].widget);
}

} // namespace

void reference_frame(const AppWindow& app)
{
    draw_whole(Canvas{app.display, app.window, true, app.background, app.width, app.height});
    XFlush(app.display);
    refresh_back_buffer(app.display, app.window);
}

void draw_frame_into(Drawable d, int width, int height)
{
    const AppWindow& app = app_window;
    const Canvas canvas{app.display, d, false, app.background, width, height};
    // A new pixmap's contents are undefined, so its whole area is filled before the frame's own
    // clears.
    clear(canvas, BoxRect{0, 0, width, height});
    draw_whole(canvas);
    FrameEntry e[slot_count];
    // The entries are not read here; the call is made to aim the widgets at the window again.
    frame_entries(e, app.window);
}
