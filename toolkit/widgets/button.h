#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/render/box_rect.h"
#include "toolkit/widgets/widget.h"

// A push button: a left click inside, or Return or space while focused, activates it.
class Button : public Widget {
public:
    bool pressed = false;
    bool inner_outline = false;
    uint32_t command_id = 0;
    Rgb disabled_text{140, 140, 140};
    std::function<void()> on_click;
    bool activated = false;
    uint32_t activated_id = 0;

    Button(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width, int height);

    bool press(int x, int y, int button);
    bool release(int x, int y, int button);
    // Return or space on the focused, enabled button runs it; a press that
    // the server repeats for a held key does not.
    bool key(unsigned keysym, bool repeated = false);
    void draw();
    // Where draw may paint: its framed box; nothing when hidden.
    DrawnExtent drawn_extent() const;

private:
    void activate();
};
