/*
 * Feeds scripted pointer and key events to a Button without drawing it, and checks which events it
 * consumes and how many clicks result. A table of Step lists goes through run(), which installs a
 * counting callback and compares each return value. A left press inside arms and focuses the
 * button, a release inside completes the click, and keys act only with focus. The last test leaves
 * the callback out and reads the recorded command id instead.
 */
#include <X11/keysym.h>

#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/button.h"

namespace {

using ButtonEvents = PureWidgetTest;

// The kind decides which fields count: Press and Release use x, y and button, Key uses only
// keysym. The last field is the return value expected from the button.
struct Step {
    enum Kind { Press, Release, Key } kind;
    int x, y, button;
    unsigned keysym;
    bool consumed;
};

// Runs the steps and returns the number of clicks.
int run(Button& b, const std::vector<Step>& steps)
{
    int clicks = 0;
    // The callback refers to a local variable, so the button must not be clicked after run()
    // returns until another run() has replaced it. Focus and pressed state do carry over between
    // runs on one button.
    b.on_click = [&clicks] { ++clicks; };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        bool got = false;
        if (s.kind == Step::Press)
            got = b.press(s.x, s.y, s.button);
        else if (s.kind == Step::Release)
            got = b.release(s.x, s.y, s.button);
        else
            got = b.key(s.keysym);
        // An EXPECT is needed here, since the ASSERT macros work only in functions returning void.
        // The index names the failing step.
        EXPECT_EQ(got, s.consumed) << "step " << i;
    }
    return clicks;
}

TEST_F(ButtonEvents, Sequences)
{
    // The button spans 10..110 by 10..44 with both ends included, so x = 110 still hits and 111
    // misses. In the key case one mouse click, space and Return make 3; the keypad's Enter is not
    // taken.
    const struct {
        const char* what;
        std::vector<Step> steps;
        int clicks;
        bool focused;
    } cases[] = {
        {"click inside", {{Step::Press, 20, 20, 1, 0, true}, {Step::Release, 20, 20, 1, 0, true}}, 1, true},
        {"click on the right and bottom edges",
         {{Step::Press, 110, 44, 1, 0, true}, {Step::Release, 60, 44, 1, 0, true}},
         1,
         true},
        {"release outside cancels but is consumed",
         {{Step::Press, 20, 20, 1, 0, true}, {Step::Release, 300, 20, 1, 0, true}},
         0,
         true},
        {"release without a press", {{Step::Release, 20, 20, 1, 0, false}}, 0, false},
        {"middle and right presses",
         {{Step::Press, 20, 20, 2, 0, false}, {Step::Press, 20, 20, 3, 0, false}},
         0,
         false},
        {"press outside", {{Step::Press, 111, 20, 1, 0, false}}, 0, false},
        {"space and Return after a click",
         {{Step::Press, 20, 20, 1, 0, true},
          {Step::Release, 20, 20, 1, 0, true},
          {Step::Key, 0, 0, 0, XK_space, true},
          {Step::Key, 0, 0, 0, XK_Return, true},
          {Step::Key, 0, 0, 0, XK_KP_Enter, false},
          {Step::Key, 0, 0, 0, XK_a, false}},
         3,
         true},
        {"keys before any click", {{Step::Key, 0, 0, 0, XK_space, false}}, 0, false},
        {"right release after a left press keeps it pressed",
         {{Step::Press, 20, 20, 1, 0, true}, {Step::Release, 20, 20, 3, 0, false}, {Step::Release, 20, 20, 1, 0, true}},
         1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new button for each case keeps focus and pressed state from leaking into the next one.
        Button b = make_widget<Button>(10, 10, 100, 34);
        EXPECT_EQ(run(b, c.steps), c.clicks);
        EXPECT_EQ(b.focused, c.focused);
        EXPECT_FALSE(b.pressed);
    }
}

TEST_F(ButtonEvents, DisabledAndInvisible)
{
    Button disabled = make_widget<Button>(10, 10, 100, 34);
    disabled.enabled = false;
    EXPECT_EQ(run(disabled, {{Step::Press, 20, 20, 1, 0, false}}), 0);
    // Focus is set by hand so that only the disabled state can be what refuses the key.
    disabled.focused = true;
    EXPECT_EQ(run(disabled, {{Step::Key, 0, 0, 0, XK_space, false}}), 0);

    Button hidden = make_widget<Button>(10, 10, 100, 34);
    hidden.visible = false;
    EXPECT_EQ(run(hidden, {{Step::Press, 20, 20, 1, 0, false}}), 0);
    // This is the state of a button hidden between press and release: the release still ends the
    // press but must not click.
    hidden.pressed = true;
    EXPECT_EQ(run(hidden, {{Step::Release, 20, 20, 1, 0, true}}), 0) << "consumed, not activated";
    hidden.focused = true;
    EXPECT_EQ(run(hidden, {{Step::Key, 0, 0, 0, XK_Return, true}}), 1) << "keys do not look at visible";
}

TEST_F(ButtonEvents, RoundedCornerIsOutside)
{
    rounded_on();
    Button b = make_widget<Button>(10, 10, 100, 34);
    EXPECT_EQ(run(b, {{Step::Press, 10, 10, 1, 0, false}}), 0);
    // (110, 44) counts as inside for a square button, as the edge case in the table shows. Here it
    // lies in the cut corner, so the release is consumed without a click.
    EXPECT_EQ(run(b, {{Step::Press, 60, 20, 1, 0, true}, {Step::Release, 110, 44, 1, 0, true}}), 0)
        << "released in the cut corner";
}

TEST_F(ButtonEvents, CommandIdIsRecordedWithoutCallback)
{
    Button b = make_widget<Button>(10, 10, 100, 34);
    // No on_click is set, so the click shows only in activated and activated_id. An id of 0 means
    // no command and leaves activated false.
    b.command_id = 7;
    EXPECT_TRUE(b.press(20, 20, 1));
    EXPECT_TRUE(b.release(20, 20, 1));
    EXPECT_TRUE(b.activated);
    EXPECT_EQ(b.activated_id, 7u);
    Button plain = make_widget<Button>(10, 10, 100, 34);
    plain.press(20, 20, 1);
    plain.release(20, 20, 1);
    EXPECT_FALSE(plain.activated) << "command id 0";
}

} // namespace
