// The text entry's keys: any sequence keeps caret, anchor and text within the
// entry's own rules.
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"
#include "toolkit/widgets/text_entry.h"

namespace {

// A selector byte below 0x80 picks from this table modulo its 18 entries, so 0x25 (37) gives index
// 1, XK_Right.
const unsigned keys[] = {XK_Left,   XK_Right,    XK_Home,   XK_End,     XK_BackSpace, XK_Delete,
                         XK_Return, XK_KP_Enter, XK_Tab,    XK_Escape,  XK_a,         XK_Up,
                         XK_Down,   XK_space,    XK_Insert, XK_Page_Up, XK_Shift_L,   XK_0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    TextEntry e(nullptr, 0, 0, nullptr, nullptr, 10, 10, 60 + data[0], 34);
    // One byte sets three options: 0xB5 gives a maximum length of 5, digits only, and case mode 5
    // % 3 = 2. A maximum of 0 counts as no limit in the check below.
    e.max_length = data[1] & 0x0f;
    e.digits_only = data[1] & 0x10;
    e.case_mode = (data[1] >> 5) % 3;
    e.focused = true;
    e.editable = data[2] & 1;
    e.set_text("");
    for (size_t i = 3; i + 1 < size; i += 2) {
        char typed[3] = {static_cast<char>(data[i + 1]), 0, 0};
        unsigned keysym = data[i] < 0x80 ? keys[data[i] % (sizeof keys / sizeof keys[0])] : data[i + 1];
        // Bit 0x40 sends the key without any text, whichever way the keysym was chosen.
        if (data[i] & 0x40)
            typed[0] = 0;
        e.key(keysym, typed);
        const int length = static_cast<int>(e.text.size());
        FUZZ_CHECK(e.cursor >= 0 && e.cursor <= length);
        FUZZ_CHECK(e.anchor >= 0 && e.anchor <= length);
        FUZZ_CHECK(e.max_length == 0 || length <= e.max_length);
        for (char c : e.text)
            FUZZ_CHECK(!e.digits_only || (c >= '0' && c <= '9'));
    }
    return 0;
}
