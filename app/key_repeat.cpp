#include "app/key_repeat.h"

#include <bitset>

#include "app/queued_event.h"

namespace {

// Longer than the server's delay before a held key repeats (660 ms by
// default): a key whose release went to another window (the pointer left
// it) counts as up again when it is pressed after this long.
constexpr Time longest_repeat_gap_ms = 1000;

// Keycodes are 8 to 255.
std::bitset<256> held;
Time pressed_at[256] = {};

size_t index_of(unsigned keycode)
{
    return keycode & 0xFF;
}

} // namespace

bool press_is_repeat(const XKeyEvent& press)
{
    const size_t k = index_of(press.keycode);
    const bool repeat = held[k] && press.time - pressed_at[k] <= longest_repeat_gap_ms;
    held[k] = true;
    pressed_at[k] = press.time;
    return repeat;
}

// What has arrived is read, so the press of a repeat sent with its release
// is seen.
void note_key_release(Display* display, const XKeyEvent& release)
{
    XEvent next;
    if (next_queued_event(display, next) && next.type == KeyPress && next.xkey.keycode == release.keycode &&
        next.xkey.time == release.time)
        return;
    held[index_of(release.keycode)] = false;
}
