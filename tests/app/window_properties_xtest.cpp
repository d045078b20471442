/*
 * Starts the program as a child process and reads back, over the test's own X connection, the
 * properties it put on its window. The first test checks the values that window managers use to
 * name, place, focus and close a window. The second walks the packed icon property pixel by pixel
 * against icon_argb, then holds the PNG files to the same pixels. Both read raw properties through
 * property_longs, which turns bytes and 32-bit items into one list, so text and numbers are
 * compared in the same way.
 */
#include "tests/app/program_fixture.h"
#include "tests/harness/png_decode.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include "app/icon.h"

namespace {

using WindowProperties = ProgramTest;

// A property's items (8-bit bytes or 32-bit values as longs) and its type.
std::vector<long> property_longs(Display* display, Window w, const char* name, Atom& type)
{
    // A failed request returns an empty list and leaves type as the caller had it. A property that
    // doesn't exist is no failure: Xlib reports Success with type None and no items, so the list
    // is empty then too.
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // The length counts 32-bit units, so one request covers up to 4 MiB and the icon's 3590 values
    // arrive whole.
    if (XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType, &actual,
                           &format, &n, &after, &data) != Success)
        return values;
    type = actual;
    // Xlib stores format 32 items as C longs, even where a long has 64 bits, so the data must be
    // indexed as longs and not as 32-bit integers.
    for (unsigned long i = 0; i < n; ++i)
        values.push_back(format == 32 ? reinterpret_cast<long*>(data)[i] : data[i]);
    if (data)
        XFree(data);
    return values;
}

TEST_F(WindowProperties, WindowManagersFindAndPlaceTheWindow)
{
    ChildProcess p;
    Window w = start(p, {"--geometry", "800x600", "--theme", "nord"});
    ASSERT_NE(w, 0u);

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display, w, &hint));
    EXPECT_STREQ(hint.res_name, "faultwatch");
    EXPECT_STREQ(hint.res_class, "Faultwatch");
    XFree(hint.res_name);
    XFree(hint.res_class);

    // The zeroed buffer and the size one short keep the name terminated even if gethostname cuts
    // it.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    XTextProperty machine{};
    ASSERT_TRUE(XGetWMClientMachine(display, w, &machine));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value), machine.nitems), host);
    XFree(machine.value);

    char** command = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetCommand(display, w, &command, &count));
    std::vector<std::string> argv(command, command + count);
    XFreeStringList(command);
    EXPECT_EQ(argv, (std::vector<std::string>{FAULTWATCH_BINARY, "--geometry", "800x600", "--theme", "nord"}));

    Atom type = 0;
    EXPECT_EQ(property_longs(display, w, "_NET_WM_PID", type), std::vector<long>{p.pid()});
    EXPECT_EQ(type, XA_CARDINAL);
    const std::vector<long> name = property_longs(display, w, "_NET_WM_NAME", type);
    EXPECT_EQ(std::string(name.begin(), name.end()), "faultwatch - benchkit");
    EXPECT_EQ(type, XInternAtom(display, "UTF8_STRING", False));
    // The name a window manager shows for the iconified window (ICCCM, EWMH).
    char* icon_name = nullptr;
    ASSERT_TRUE(XGetIconName(display, w, &icon_name));
    EXPECT_STREQ(icon_name, "faultwatch");
    XFree(icon_name);
    const std::vector<long> net_icon_name = property_longs(display, w, "_NET_WM_ICON_NAME", type);
    EXPECT_EQ(std::string(net_icon_name.begin(), net_icon_name.end()), "faultwatch");
    EXPECT_EQ(type, XInternAtom(display, "UTF8_STRING", False));

    XWMHints* hints = XGetWMHints(display, w);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->flags & InputHint);
    EXPECT_TRUE(hints->input);
    XFree(hints);

    XSizeHints size{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, w, &size, &supplied));
    // The mask makes all three flags necessary but lets the program set others as well.
    EXPECT_EQ(size.flags & (PPosition | PSize | PMinSize), PPosition | PSize | PMinSize);
    EXPECT_EQ(size.x, 20);
    EXPECT_EQ(size.y, 20);
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
    EXPECT_EQ(size.min_width, 200);
    EXPECT_EQ(size.min_height, 150);

    Atom* protocols = nullptr;
    int n_protocols = 0;
    ASSERT_TRUE(XGetWMProtocols(display, w, &protocols, &n_protocols));
    // This has to be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(n_protocols, 1);
    EXPECT_EQ(protocols[0], XInternAtom(display, "WM_DELETE_WINDOW", False));
    XFree(protocols);
    close_and_expect_zero(p, w);
}

// The icon is set once the first frame is out (over a slow link the frame
// would otherwise wait behind its 14 kB).
TEST_F(WindowProperties, IconAtThreeSizesFromTheInstalledIconsSource)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    Atom type = 0;
    std::vector<long> icon;
    // The lambda overwrites icon and type at each try, so the checks below see the last read.
    EXPECT_TRUE(wait_until(20, [&] {
        icon = property_longs(display, w, "_NET_WM_ICON", type);
        return !icon.empty();
    }));
    EXPECT_EQ(type, XA_CARDINAL);
    // Each image is its width, its height, then its pixels. With 256, 1024 and 2304 pixels the
    // headers sit at 0, 258 and 1284, and at ends on 3590.
    size_t at = 0;
    for (int size : {16, 32, 48}) {
        ASSERT_LE(at + 2, icon.size());
        EXPECT_EQ(icon[at], size);
        EXPECT_EQ(icon[at + 1], size);
        at += 2;
        const std::vector<uint32_t> expected = icon_argb(size);
        ASSERT_LE(at + expected.size(), icon.size());
        // The cast drops whatever the wider long holds above the pixel's 32 bits; an opaque pixel
        // has its top bit set and could otherwise compare as negative.
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(static_cast<uint32_t>(icon[at + i]), expected[i]) << size << " pixel " << i;
        at += expected.size();
    }
    // Anything left behind the third image would show here.
    EXPECT_EQ(at, icon.size());
    // Opaque in the middle, transparent in the corners.
    EXPECT_EQ(icon_argb(48)[24 * 48 + 24] >> 24, 255u);
    EXPECT_EQ(icon_argb(48)[0] >> 24, 0u);

    // The installed PNGs, every hicolor size, hold the same pixels.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(decode_png_rgba(INSTALLED_ICON_PREFIX "-" + std::to_string(size) + ".png", width, height, rgba));
        ASSERT_EQ(width, size);
        ASSERT_EQ(height, size);
        const std::vector<uint32_t> expected = icon_argb(size);
        for (size_t i = 0; i < expected.size(); ++i) {
            // The decoder gives bytes in the order R, G, B, A, while icon_argb has alpha on top:
            // 10 20 30 FF in hex becomes FF102030.
            const uint32_t argb = static_cast<uint32_t>(rgba[4 * i + 3]) << 24 |
                                  static_cast<uint32_t>(rgba[4 * i]) << 16 |
                                  static_cast<uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
            ASSERT_EQ(argb, expected[i]) << "pixel " << i;
        }
    }
    close_and_expect_zero(p, w);
}

} // namespace
