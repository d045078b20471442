/*
 * Checks on a live X server when the back buffer in frame_record is created, refreshed, used to
 * repair an Expose and marked stale. The tests built on frame_then_damage share one path:
 * handle_expose notes the first Expose, refresh_back_buffer copies the window into a pixmap, and a
 * later handle_expose copies it back. Red marks what the buffer holds and blue the damage painted
 * afterwards, so the colour at a point tells whether it was repaired.
 */
#include "tests/render/render_fixture.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/render_mode.h"

namespace {

const Rgb red{255, 0, 0};
const Rgb blue{0, 0, 255};

class BackBufferTest : public RenderTest {
protected:
    static BackBuffer& buffer() { return frame_record.buffer; }

    void SetUp() override
    {
        RenderTest::SetUp();
        // render_mode() gives a reference that the tests assign through, so the value found here
        // is put back in TearDown; otherwise the next test would start in this one's mode.
        saved_mode = render_mode();
        big = make_window(0, 0, 960, 680, true);
    }
    void TearDown() override
    {
        render_mode() = saved_mode;
        RenderTest::TearDown();
    }

    // A finished red frame copied into the buffer, then the window painted blue.
    void frame_then_damage()
    {
        // This Expose has to come before the refresh: until one has been seen, refresh_back_buffer
        // makes no pixmap.
        EXPECT_FALSE(handle_expose(display, big, 0, 0, 960, 680)) << "the first Expose finds no buffer";
        fill(big, red, 0, 0, 960, 680);
        refresh_back_buffer(display, big);
        ASSERT_NE(buffer().pixmap, 0u);
        ASSERT_TRUE(buffer().valid);
        fill(big, blue, 0, 0, 960, 680);
    }

    RenderMode saved_mode = RenderMode::Retained;
    Window big = 0;
};

TEST_F(BackBufferTest, NoPixmapBeforeTheFirstExposeNorInImmediate)
{
    render_mode() = RenderMode::Retained;
    refresh_back_buffer(display, big);
    EXPECT_EQ(buffer().pixmap, 0u) << "frames before the first Expose";
    EXPECT_FALSE(handle_expose(display, big, 0, 0, 10, 10));
    EXPECT_TRUE(buffer().seen_expose);

    open_frame_record(display);
    render_mode() = RenderMode::Immediate;
    EXPECT_FALSE(handle_expose(display, big, 0, 0, 10, 10));
    EXPECT_TRUE(buffer().seen_expose) << "set in every mode";
    refresh_back_buffer(display, big);
    EXPECT_EQ(buffer().pixmap, 0u);
    EXPECT_FALSE(handle_expose(display, big, 0, 0, 10, 10));
}

TEST_F(BackBufferTest, DirtyCopiesOnlyTheClippedRectangle)
{
    render_mode() = RenderMode::Dirty;
    frame_then_damage();
    // (900, 500, 200, 200) clipped to 960 x 680 is (900, 500, 60, 180).
    EXPECT_TRUE(handle_expose(display, big, 900, 500, 200, 200));
    // The first and last repaired pixels: 900 + 60 - 1 = 959 and 500 + 180 - 1 = 679. Their
    // neighbours at x 899 and y 499 must stay blue.
    EXPECT_EQ(rgb_at(big, 900, 500), 0xFF0000u);
    EXPECT_EQ(rgb_at(big, 959, 679), 0xFF0000u);
    EXPECT_EQ(rgb_at(big, 899, 500), 0x0000FFu);
    EXPECT_EQ(rgb_at(big, 900, 499), 0x0000FFu);
    EXPECT_TRUE(handle_expose(display, big, 1000, 700, 50, 50)) << "wholly outside: nothing copied, still served";
    EXPECT_EQ(rgb_at(big, 10, 10), 0x0000FFu);
    EXPECT_TRUE(handle_expose(display, big, 10, 10, 0, 0)) << "an empty rectangle copies the whole buffer";
    EXPECT_EQ(rgb_at(big, 10, 10), 0xFF0000u);
}

TEST_F(BackBufferTest, RetainedCopiesTheWholeBuffer)
{
    render_mode() = RenderMode::Retained;
    frame_then_damage();
    // One damaged pixel is enough to turn distant points red, where Dirty would have repaired only
    // (5, 5).
    EXPECT_TRUE(handle_expose(display, big, 5, 5, 1, 1));
    EXPECT_EQ(rgb_at(big, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgb_at(big, 500, 300), 0xFF0000u);
    EXPECT_EQ(rgb_at(big, 959, 679), 0xFF0000u);
}

TEST_F(BackBufferTest, ResizeMarksStaleAndTheNextFrameRecreates)
{
    render_mode() = RenderMode::Retained;
    frame_then_damage();
    XResizeWindow(display, big, 1200, 800);
    XSync(display, False);
    EXPECT_FALSE(handle_expose(display, big, 0, 0, 1200, 800));
    EXPECT_FALSE(buffer().valid) << "stale";
    // The Expose only clears valid; the old size stays recorded until the next refresh makes a new
    // pixmap.
    EXPECT_EQ(buffer().width, 960);
    refresh_back_buffer(display, big);
    EXPECT_TRUE(buffer().valid);
    EXPECT_EQ(buffer().width, 1200);
    EXPECT_EQ(buffer().height, 800);
    Window root;
    int x, y;
    unsigned w = 0, h = 0, bw, depth;
    // Asks the server for the pixmap's real size, since the recorded width and height alone would
    // not prove that it was made anew.
    ASSERT_TRUE(XGetGeometry(display, buffer().pixmap, &root, &x, &y, &w, &h, &bw, &depth));
    EXPECT_EQ(w, 1200u);
    EXPECT_EQ(h, 800u);
    EXPECT_TRUE(handle_expose(display, big, 0, 0, 1200, 800));
}

TEST_F(BackBufferTest, UnmappedWindowDoesNotRefresh)
{
    render_mode() = RenderMode::Retained;
    frame_then_damage();
    XUnmapWindow(display, big);
    XSync(display, False);
    // Cleared by hand, so that a refresh that wrongly ran would show by setting it again.
    buffer().valid = false;
    refresh_back_buffer(display, big);
    EXPECT_FALSE(buffer().valid) << "map state is not IsViewable";
    Window other = make_window(0, 0, 50, 50, false);
    refresh_back_buffer(display, other);
    EXPECT_EQ(buffer().window, big);
}

TEST_F(BackBufferTest, AnotherWindowIsNotRepairedFromTheBuffer)
{
    render_mode() = RenderMode::Retained;
    frame_then_damage();
    Window other = make_window(0, 0, 960, 680, true);
    EXPECT_FALSE(handle_expose(display, other, 0, 0, 10, 10));
    refresh_back_buffer(display, other);
    EXPECT_EQ(buffer().window, other);
    EXPECT_TRUE(buffer().valid);
}

// A new buffer is filled with the background, and the frame drawn into it
// starts from that: all of it known, as the server holds it.
TEST_F(BackBufferTest, TheFrameInANewBufferKnowsItsBackground)
{
    render_mode() = RenderMode::Retained;
    handle_expose(display, big, 0, 0, 960, 680);
    const Pixmap target = back_buffer_target(display, big, 960, 680, pixel(blue));
    ASSERT_NE(target, 0u);
    Damage all;
    all.add(BoxRect{0, 0, 960, 680});
    known_frame_start(target, all);
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> known;
    // Nothing is drawn between the start of the frame and this query, so whatever is known here
    // comes from the buffer's background fill.
    known_under(BoxRect{0, 0, 960, 680}, pixels, known);
    known_frame_end();
    const std::vector<unsigned> seen = drawable_pixels(display, target, 0, 0, 960, 680);
    ASSERT_EQ(seen.size(), pixels.size());
    size_t unknown = 0;
    size_t wrong = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        unknown += !known[i];
        // Only known pixels can be wrong, which keeps missing knowledge apart from false
        // knowledge. The mask drops the top byte because drawable_pixels gives 0xRRGGBB.
        wrong += known[i] && (pixels[i] & 0xFFFFFFu) != seen[i];
    }
    EXPECT_EQ(unknown, 0u);
    EXPECT_EQ(wrong, 0u);
}

} // namespace
