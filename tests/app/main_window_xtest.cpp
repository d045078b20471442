/*
 * Checks how a window record is opened and closed against a live X server: what the opened window
 * looks like, which atoms its connection already knows, and what is left after closing. Where the
 * program opens its own connection, a second one, the observer, asks the server what really
 * exists, since it outlives the first. The global frame record is shared by the tests, so each
 * window that gets a back buffer must be closed before the next one opens.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_properties.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/frame_record.h"

namespace {

// Looks only at direct children of the root, so a window reparented into a window manager's frame
// would count as absent.
bool top_level_exists(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n);
    // With no children the pointer stays null and n is 0, so the search covers an empty range and
    // yields false.
    const bool found = std::find(children, children + n, window) != children + n;
    if (children)
        XFree(children);
    return found;
}

// A back buffer for the record's window, as the first buffered frame makes it.
Pixmap make_back_buffer(const AppWindow& app)
{
    handle_expose(app.display, app.window, 0, 0, 1, 1);
    return back_buffer_target(app.display, app.window, app.width, app.height, app.background);
}

TEST(AppWindowRecord, OpensTheDisplayAndClosesEverythingInReverse)
{
    Display* observer = open_test_display();
    CommonOptions options;
    options.width = 800;
    options.height = 600;
    AppWindow app;
    ASSERT_TRUE(open_app_window(app, options));
    EXPECT_TRUE(app.owns_display);
    EXPECT_NE(app.display, observer);
    EXPECT_EQ(app.gc, DefaultGC(app.display, app.screen));
    // True means look up without creating, so the observer gets None unless the name already
    // exists on the server.
    EXPECT_EQ(app.delete_atom, XInternAtom(observer, "WM_DELETE_WINDOW", True));
    EXPECT_EQ(app.background, WhitePixel(app.display, app.screen)) << "the classic look's background";
    EXPECT_EQ(app.width, 800);
    EXPECT_EQ(app.height, 600);
    // Requests wait in this connection's own buffer; without the sync the observer could ask for
    // the window before the server has created it.
    XSync(app.display, False);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(observer, app.window, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_EQ(border, 1u);
    EXPECT_NE(make_back_buffer(app), 0u);

    // Kept aside because closing sets the record's window to 0.
    const Window window = app.window;
    close_app_window(app);
    EXPECT_EQ(app.display, nullptr) << "the record is empty again";
    EXPECT_EQ(app.window, 0u);
    EXPECT_EQ(frame_record.buffer.pixmap, 0u);
    EXPECT_FALSE(frame_record.buffer.valid);
    EXPECT_FALSE(top_level_exists(observer, window));
    XCloseDisplay(observer);
}

// Each atom the window's properties name or hold: their names, their types,
// and the protocols in WM_PROTOCOLS. Predefined atoms are never asked for.
std::vector<Atom> window_atoms(Display* display, Window window)
{
    int count = 0;
    Atom* names = XListProperties(display, window, &count);
    std::vector<Atom> atoms(names, names + count);
    if (names)
        XFree(names);
    // The bound is taken once, before the loop appends types to the same vector; with a live
    // size() the types would be read as property names.
    for (size_t i = 0, properties = atoms.size(); i < properties; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        // One 32-bit unit is enough, as only the type is wanted and the server reports it whatever
        // length is read.
        XGetWindowProperty(display, window, atoms[i], 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data);
        atoms.push_back(type);
        if (data)
            XFree(data);
    }
    Atom* protocols = nullptr;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        atoms.insert(atoms.end(), protocols, protocols + count);
        XFree(protocols);
    }
    // Duplicates stay in the list, so its size counts uses and not distinct atoms.
    atoms.erase(std::remove_if(atoms.begin(), atoms.end(), [](Atom a) { return a <= XA_LAST_PREDEFINED; }),
                atoms.end());
    return atoms;
}

TEST(AppWindowRecord, EveryAtomOfTheSetUpComesFromOneRoundTrip)
{
    Display* observer = open_test_display();
    CommonOptions options;
    AppWindow shown;
    ASSERT_TRUE(open_app_window(shown, options));
    char name[] = "faultwatch";
    char* argv[] = {name, nullptr};
    set_window_properties(shown.display, shown.window, main_window_geometry(options, 1280, 1024), 1, argv);
    show_main_window(shown);
    XSync(shown.display, False);
    const std::vector<Atom> atoms = window_atoms(observer, shown.window);
    close_app_window(shown);
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(atoms.size(), 6u);

    // A new connection has them all before its window's properties are set.
    AppWindow app;
    ASSERT_TRUE(open_app_window(app, options));
    for (Atom atom : atoms) {
        // The name is fetched through the observer, as Xlib would otherwise put the atom into the
        // cache under test.
        char* text = XGetAtomName(observer, atom);
        // Xlib answers a cached atom without sending anything, so an unchanged next request number
        // proves that the atom was already known to this connection.
        const unsigned long before = NextRequest(app.display);
        EXPECT_EQ(XInternAtom(app.display, text, False), atom) << text;
        EXPECT_EQ(NextRequest(app.display), before) << text << " is asked for on its own";
        XFree(text);
    }
    close_app_window(app);
    XCloseDisplay(observer);
}

// The tests' and the benchmark's windows share one connection, which stays
// open; the window's back buffer goes with the window, and the next window
// makes its own.
TEST(AppWindowRecord, AGivenConnectionStaysOpenAndTheBufferGoesWithTheWindow)
{
    Display* display = open_test_display();
    AppWindow app;
    ASSERT_TRUE(open_app_window(app, CommonOptions{}, display));
    EXPECT_FALSE(app.owns_display);
    EXPECT_EQ(app.display, display);
    const Pixmap buffer = make_back_buffer(app);
    ASSERT_NE(buffer, 0u);
    const Window window = app.window;
    close_app_window(app);
    EXPECT_EQ(app.display, nullptr);
    EXPECT_FALSE(top_level_exists(display, window));
    EXPECT_EQ(frame_record.buffer.pixmap, 0u);
    EXPECT_EQ(frame_record.display, nullptr);
    // Flushes out errors of earlier requests before the counting handler is installed, so that
    // only the query below can add to the count.
    XSync(display, False);
    // Static because a lambda that becomes a plain function pointer cannot capture; the assignment
    // after it resets the count when the test is repeated in one process.
    static int bad_drawables = 0;
    bad_drawables = 0;
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent* e) {
        bad_drawables += e->error_code == BadDrawable;
        return 0;
    });
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    EXPECT_FALSE(XGetGeometry(display, buffer, &root, &x, &y, &width, &height, &border, &depth))
        << "the pixmap is freed";
    XSync(display, False);
    XSetErrorHandler(previous);
    EXPECT_EQ(bad_drawables, 1);
    EXPECT_NE(XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth), 0)
        << "the connection is still open";
    XCloseDisplay(display);
}

TEST(AppWindowRecord, NoDisplayLeavesTheRecordEmpty)
{
    const std::string saved = std::getenv("DISPLAY");
    setenv("DISPLAY", "unix:65000", 1);
    AppWindow app;
    // A value other than the expected 0, so the check below shows that a failed open resets the
    // record.
    app.width = 5;
    EXPECT_FALSE(open_app_window(app, CommonOptions{}));
    // Restored at once, since the environment belongs to the whole process and later tests need
    // the real server.
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(app.display, nullptr);
    EXPECT_EQ(app.window, 0u);
    EXPECT_EQ(app.width, 0);
    EXPECT_FALSE(app.owns_display);
}

} // namespace
