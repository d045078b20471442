// Pointer motion queued faster than it is handled (the program held, a slow
// link): each motion still reaches the widgets, and one frame is drawn, after
// the last of the run.
#include "tests/app/in_process_window.h"

#include <X11/extensions/XTest.h>

#include <optional>

#include "app/app_widgets.h"
#include "app/selftest.h"
#include "tests/harness/x_input.h"
#include "toolkit/widgets/graph.h"

namespace {

class MotionFrames : public testing::Test {
protected:
    void SetUp() override
    {
        display = open_test_display();
        in_process.emplace(display);
        window = in_process->open();
        testing::internal::CaptureStdout();
        show_example_data();
        in_process->pump();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        in_process->close();
        XCloseDisplay(display);
    }

    uint64_t frames() const { return frame_record.frames_drawn; }

    Display* display = nullptr;
    std::optional<InProcessWindow> in_process;
    Window window = 0;
};

TEST_F(MotionFrames, ARunOfQueuedMotionIsDrawnOnceAfterItsLast)
{
    const uint64_t before = frames();
    for (int k = 0; k < 20; ++k)
        move_pointer(display, window, 300 + 5 * k, 200 - k);
    in_process->pump();
    EXPECT_EQ(frames() - before, 1u);
    EXPECT_EQ(app_widgets.graph()->pointer_x, 395) << "the crosshair where the last motion left it";

    // One motion at a time: a frame for each.
    const uint64_t single = frames();
    for (int k = 0; k < 3; ++k) {
        move_pointer(display, window, 400 + 7 * k, 180);
        in_process->pump();
    }
    EXPECT_EQ(frames() - single, 3u);
}

// A pan dragged with its motion queued whole ends where one drawn a frame at
// a time ends, its last motion included.
TEST_F(MotionFrames, AQueuedDragPansAsFarAsOneDrawnStepByStep)
{
    Graph& graph = *app_widgets.graph();
    const auto drag = [&](bool pump_each) {
        graph.view_first = 0;
        graph.view_count = 4;
        move_pointer(display, window, 700, 200);
        in_process->pump();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        for (int k = 1; k <= 10; ++k) {
            move_pointer(display, window, 700 - 30 * k, 200);
            if (pump_each)
                in_process->pump();
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        in_process->pump();
        return graph.view_first;
    };
    const double step_by_step = drag(true);
    EXPECT_GT(step_by_step, 0) << "the drag panned";
    EXPECT_EQ(drag(false), step_by_step);
}

} // namespace
