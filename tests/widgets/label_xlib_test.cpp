/*
 * Checks how a label turns its text into lines, without drawing anything. layout_lines first
 * resolves the mnemonic markers and then, with wrap set, breaks the text to the width left between
 * the insets. It works from the label's current fields and the theme state at each call, so the
 * tests change one of them and simply call again.
 */
#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/label.h"

namespace {

using LabelLayout = PureWidgetTest;
using Lines = std::vector<std::string>;

TEST_F(LabelLayout, MnemonicMarkers)
{
    // A pair "&&" gives one "&", and a single "&" vanishes, also at the end. "&&&" is thus a pair
    // and a dropped marker, which leaves "&".
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Save && &Quit", "Save & Quit"}, {"A&", "A"}, {"&&&", "&"}, {"&x&y", "xy"}, {"", ""}, {"plain", "plain"},
    };
    Label label = make_widget<Label>(0, 0, 400, 20);
    for (const auto& c : cases) {
        label.text = c.text;
        EXPECT_EQ(label.layout_lines(Style{}), Lines{c.shown}) << c.text;
    }
    label.strip_mnemonics = false;
    label.text = "Save && &Quit";
    EXPECT_EQ(label.layout_lines(Style{}), Lines{"Save && &Quit"});
}

// Without a font every byte is 8 pixels; square mode insets 2 per side.
TEST_F(LabelLayout, GreedyWrapping)
{
    // A word wider than the line stays whole: 96 pixels in 26. A line may fill the width exactly:
    // "ab cd" takes 40 of 44 - 4, but at 36 only 32 are left and each word stands alone.
    const struct {
        int width;
        const char* text;
        Lines lines;
    } cases[] = {
        {60, "alpha beta", {"alpha", "beta"}},
        {84, "alpha beta", {"alpha beta"}}, // 80 <= 84 - 4
        {83, "alpha beta", {"alpha", "beta"}},
        {30, "abcdefghijkl", {"abcdefghijkl"}},
        {30, "abcdefghijkl x", {"abcdefghijkl", "x"}},
        {100, "", {""}},
        {100, "a  b", {"a  b"}},
        {20, "a  b", {"a ", "b"}}, // "a" + " " + "" fits in 16, "a  b" does not
        {100, "end ", {"end "}},
        {36, "ab cd ef", {"ab", "cd", "ef"}},
        {44, "ab cd ef", {"ab cd", "ef"}},
    };
    for (const auto& c : cases) {
        Label label = make_widget<Label>(0, 0, c.width, 40);
        label.wrap = true;
        label.text = c.text;
        EXPECT_EQ(label.layout_lines(Style{}), c.lines) << c.width << " '" << c.text << "'";
    }
}

TEST_F(LabelLayout, RoundedInsetNarrowsTheLine)
{
    Label label = make_widget<Label>(0, 0, 100, 40);
    label.wrap = true;
    label.text = "alpha beta";
    EXPECT_EQ(label.layout_lines(Style{}), (Lines{"alpha beta"})) << "80 <= 100 - 2 * 2";
    rounded_on();
    // lround(min(max(16, 0), 40) * 0.9) = 14 per side: 80 > 100 - 28.
    EXPECT_EQ(label.layout_lines(Style{}), (Lines{"alpha", "beta"}));
}

} // namespace
