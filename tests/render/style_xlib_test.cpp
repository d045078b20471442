/*
 * Checks the style code that can run without an X display: lookup by name, text fitting with a
 * null font, and the reading of the cache switch's value. The lookup cases share one UiContext,
 * and get_style() can write to its current_style, so each case starts from the state the one
 * before it left.
 */
#include <gtest/gtest.h>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/style.h"
#include "toolkit/render/text_width.h"

namespace {

// The radius serves as a tag: it tells which of several styles a lookup returned, even when two
// share a name.
Style named(const std::string& name, int radius = 0)
{
    Style s;
    s.name = name;
    s.radius = radius;
    s.smooth = true;
    return s;
}

TEST(GetStyle, Cases)
{
    UiContext ctx;
    Style empty = get_style(ctx, "default");
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.smooth);
    EXPECT_EQ(empty.border_width, 1);
    EXPECT_EQ(empty.font, nullptr);

    ctx.styles = {named("default", 1), named("dark", 2), named("dark", 3)};
    ctx.current_style = 1;
    EXPECT_EQ(get_style(ctx, "default").radius, 1);
    EXPECT_EQ(get_style(ctx, "").radius, 2) << "empty name: the current style";
    EXPECT_EQ(get_style(ctx, "nope").radius, 2) << "unknown name: the current style";
    EXPECT_EQ(get_style(ctx, "dark").radius, 2) << "the first of two with one name";
    // Index 7 is outside the three styles. The lookup uses style 0 and also stores 0 in the
    // context, as it does for -1 below.
    ctx.current_style = 7;
    EXPECT_EQ(get_style(ctx, "").radius, 1);
    EXPECT_EQ(ctx.current_style, 0);
    ctx.current_style = -1;
    EXPECT_EQ(get_style(ctx, "x").radius, 1);
    EXPECT_EQ(ctx.current_style, 0);
    destroy_styles(ctx);
    EXPECT_TRUE(ctx.styles.empty());
}

TEST(FitText, NullFontCountsEightPerByte)
{
    Style s;
    EXPECT_EQ(text_width(nullptr, "abc"), 24);
    EXPECT_EQ(text_width(nullptr, ""), 0);
    // At 8 per byte the ellipsis takes 24. Width 47 is one short of the whole text (48), so
    // "ab..." at 40 is the longest fit. Width 20 cannot hold the ellipsis, so the text is cut
    // without one: two bytes take 16.
    const std::pair<int, const char*> cases[] = {{40, "ab..."},  {20, "ab"}, {24, "..."}, {47, "ab..."},
                                                 {48, "abcdef"}, {7, ""},    {0, ""},     {-5, ""}};
    for (const auto& [width, fitted] : cases)
        EXPECT_EQ(fit_text(s, "abcdef", width), fitted) << width;
}

TEST(CacheSwitch, EnvironmentValues)
{
    EXPECT_TRUE(cache_off_for_env_value("1"));
    EXPECT_TRUE(cache_off_for_env_value("on"));
    // The match is exact: another case, a trailing space or an empty value leaves the cache on,
    // and so does the null that getenv gives for an unset variable.
    for (const char* on : {"ON", "yes", "0", "", "1 ", "true"})
        EXPECT_FALSE(cache_off_for_env_value(on)) << on;
    EXPECT_FALSE(cache_off_for_env_value(nullptr));
}

} // namespace
