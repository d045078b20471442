// What the program holds on the X server does not grow with resizes: the
// kept composites of a themed look (pixmaps and GCs) and the back buffer of
// each size passed are freed when the frame forgets them, and the tiles its
// boxes were sent in are the same ones again at the first size.
#include "tests/app/program_fixture.h"

#include <chrono>
#include <thread>

namespace {

using ServerResources = ProgramTest;

// Frames over the graph, which copy the kept composites (their clips are set
// at the first copy), then a quiet moment.
void frames_over_the_graph(Display* display, Window w)
{
    for (int x = 300; x <= 700; x += 50) {
        move_pointer(display, w, x, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    move_pointer(display, w, 900, 660);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XSync(display, False);
}

TEST_F(ServerResources, TwentyResizesAndBackLeaveWhatTheProgramHeld)
{
    ChildProcess p;
    const Window w = start(p, {"--theme", "nord"});
    ASSERT_NE(w, 0u);
    frames_over_the_graph(display, w);
    const ClientResources start = client_resources(display, w);
    ASSERT_GT(start.pixmaps, 1) << "the back buffer and the kept composites";
    ASSERT_GT(start.gcs, 0);

    ClientResources most = start;
    for (int i = 1; i <= 20; ++i) {
        XResizeWindow(display, w, static_cast<unsigned>(960 + 9 * i), static_cast<unsigned>(680 + 6 * i));
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        const ClientResources now = client_resources(display, w);
        most.pixmaps = std::max(most.pixmaps, now.pixmaps);
        most.gcs = std::max(most.gcs, now.gcs);
    }
    XResizeWindow(display, w, 960, 680);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    frames_over_the_graph(display, w);
    const ClientResources end = client_resources(display, w);
    EXPECT_EQ(end.pixmaps, start.pixmaps);
    EXPECT_EQ(end.gcs, start.gcs);
    // At most one frame's set of composites beside the ones being replaced.
    EXPECT_LE(most.pixmaps, 2 * start.pixmaps);
    EXPECT_LE(most.gcs, 2 * start.gcs);
    close_and_expect_zero(p, w);
}

} // namespace
