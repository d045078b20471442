// What a steady frame sends, recorded by the server's RECORD extension on a
// connection of its own: no GetImage, GetGeometry or GetWindowAttributes, and
// no request that waits for a reply.
#include "tests/app/in_process_window.h"

#include <X11/extensions/record.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/selftest.h"
#include "toolkit/render/render_mode.h"

namespace {

// Core requests with a reply: each one is a round trip.
const std::set<int> replied = {3,  14, 15, 16, 17, 20, 21, 23, 26, 31, 38, 39,  40,  43,  44,  47,  48,  49,  50,  52,
                               73, 83, 84, 85, 86, 87, 91, 92, 97, 98, 99, 101, 103, 106, 108, 110, 116, 117, 118, 119};

// NoOperation, sent before and after the frames: RECORD's sequence number of
// a request is that of the last reply or event the client was sent, so it
// cannot bound requests that bring none back.
constexpr int marker = 127;

// Keeps the major opcode of each request, in order.
void note_request(XPointer closure, XRecordInterceptData* data)
{
    auto* opcodes = reinterpret_cast<std::vector<int>*>(closure);
    if (data->category == XRecordFromClient && data->data)
        opcodes->push_back(data->data[0]);
    XRecordFreeData(data);
}

class FrameRequests : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        display = open_test_display();
        control = open_test_display();
        record = open_test_display();
        int major = 0, minor = 0;
        if (!XRecordQueryVersion(control, &major, &minor))
            GTEST_SKIP() << "no RECORD extension on this server";
    }
    void TearDown() override
    {
        use_theme(nullptr);
        XCloseDisplay(record);
        XCloseDisplay(control);
        XCloseDisplay(display);
    }

    // The requests the window's connection sends while frames runs.
    template <typename F>
    std::vector<int> requests_of(Window w, F frames)
    {
        XRecordRange* range = XRecordAllocRange();
        range->core_requests.first = 1;
        range->core_requests.last = 127;
        range->ext_requests.ext_major.first = 128;
        range->ext_requests.ext_major.last = 255;
        range->ext_requests.ext_minor.first = 0;
        range->ext_requests.ext_minor.last = 65535;
        XRecordClientSpec client = w;
        XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
        XFree(range);
        XSync(control, False);
        std::vector<int> recorded;
        EXPECT_TRUE(XRecordEnableContextAsync(record, context, note_request, reinterpret_cast<XPointer>(&recorded)));
        XSync(display, False);
        XNoOp(display);
        frames();
        XNoOp(display);
        XSync(display, False);
        XRecordDisableContext(control, context);
        XSync(control, False);
        for (int i = 0; i < 200; ++i) {
            XRecordProcessReplies(record);
            XSync(record, False);
        }
        XRecordFreeContext(control, context);
        const auto first = std::find(recorded.begin(), recorded.end(), marker);
        const auto last = first == recorded.end() ? first : std::find(first + 1, recorded.end(), marker);
        EXPECT_NE(last, recorded.end()) << "both markers recorded";
        return last == recorded.end() ? std::vector<int>{} : std::vector<int>(first + 1, last);
    }

    Display* display = nullptr;
    Display* control = nullptr;
    Display* record = nullptr;
};

TEST_P(FrameRequests, SteadyFramesNeverWaitForTheServer)
{
    use_theme(GetParam());
    render_mode() = RenderMode::Retained;
    InProcessWindow in_process(display);
    Window w = in_process.open();
    testing::internal::CaptureStdout();
    show_example_data();
    Graph& graph = *app_widgets.graph();
    graph.motion(300, 200);
    render_all();
    const std::vector<int> opcodes = requests_of(w, [&] {
        for (int k = 0; k < 20; ++k) {
            graph.motion(300 + 5 * k, 200 - k);
            render_all();
        }
    });
    testing::internal::GetCapturedStdout();
    EXPECT_GE(opcodes.size(), 20u) << "the frames drew";
    for (int op : opcodes) {
        EXPECT_NE(op, 73) << "GetImage";
        EXPECT_NE(op, 14) << "GetGeometry";
        EXPECT_NE(op, 3) << "GetWindowAttributes";
        EXPECT_EQ(replied.count(op), 0u) << "request " << op << " waits for a reply";
        EXPECT_LT(op, 128) << "extension request " << op;
    }
    in_process.close();
}

INSTANTIATE_TEST_SUITE_P(Looks, FrameRequests, testing::Values(nullptr, "nord", "github-light"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             return std::string(param_info.param ? param_info.param : "classic") == "github-light"
                                        ? std::string("github_light")
                                        : std::string(param_info.param ? param_info.param : "classic");
                         });

} // namespace
