/*
 * Pins down the theme catalogue and the rounded look made from it. The catalogue tests cover
 * order, ids, sample colours, exact lookup and the printed list. The look tests call
 * apply_rounded_look, which fills the global rounded_look, and then ask rounded_active, which also
 * takes the environment into account. That global and the QUILLON_ROUNDED variable outlive a test,
 * so the fixture resets both before each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/frame/theme.h"
#include "toolkit/render/rounded_look.h"

namespace {

std::string theme_list_text()
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buf, &size);
    // open_memstream sets buf and size only on a flush or close, so the stream is closed before
    // the text is copied. The buffer is then the caller's to free.
    print_theme_list(out);
    std::fclose(out);
    std::string text(buf, size);
    std::free(buf);
    return text;
}

TEST(ThemeCatalogue, OrderIdsAndSpotColours)
{
    const char* ids[] = {"github-dark",      "one-dark",       "dracula",        "monokai",      "tokyo-night",
                         "catppuccin-mocha", "nord",           "solarized-dark", "gruvbox-dark", "github-light",
                         "catppuccin-latte", "solarized-light"};
    // ids is indexed up to theme_count, so a new theme needs its id here, in catalogue order. Dark
    // themes come first, at 0 to 8, and find_theme must return the catalogue entry itself, not a
    // copy.
    for (int i = 0; i < theme_count; ++i) {
        EXPECT_STREQ(theme_catalogue[i].id, ids[i]);
        EXPECT_EQ(theme_catalogue[i].dark, i < 9);
        EXPECT_EQ(find_theme(ids[i]), &theme_catalogue[i]);
    }
    EXPECT_EQ(sizeof(theme_catalogue[0].colors), 54u);
    const Theme& nord = *find_theme("nord");
    EXPECT_STREQ(nord.display_name, "Nord");
    EXPECT_EQ(theme_rgb(nord, ThemeSlot::Background), (Rgb{0x2e, 0x34, 0x40}));
    EXPECT_EQ(theme_rgb(nord, ThemeSlot::Surface), (Rgb{0x3b, 0x42, 0x52}));
    EXPECT_EQ(theme_rgb(nord, ThemeSlot::MutedText), (Rgb{0xd8, 0xde, 0xe9}));
    EXPECT_EQ(theme_rgb(nord, ThemeSlot::Extra), (Rgb{0x81, 0xa1, 0xc1}));
    const Theme& light = *find_theme("solarized-light");
    EXPECT_EQ(theme_rgb(light, ThemeSlot::Selection), (Rgb{0xee, 0xe8, 0xd5}));
    EXPECT_EQ(theme_rgb(light, ThemeSlot::Orange), (Rgb{0xcb, 0x4b, 0x16}));
    EXPECT_EQ(theme_rgb(*find_theme("github-dark"), ThemeSlot::Accent), (Rgb{0x2f, 0x81, 0xf7}));
}

TEST(ThemeCatalogue, LookupIsExact)
{
    EXPECT_EQ(find_theme("Nord"), nullptr);
    EXPECT_EQ(find_theme("nord "), nullptr);
    EXPECT_EQ(find_theme(""), nullptr);
}

TEST(ThemeCatalogue, ThemeListLines)
{
    std::string text = theme_list_text();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("Available themes (--theme <name> or QUILLON_THEME=<name>):\n"
                         "  github-dark          GitHub Primer dark; most-installed VS Code color theme family. "
                         "(dark)\n",
                         0),
              0u);
    EXPECT_NE(text.find("\n  solarized-light      Ink-on-cream Solarized counterpart sharing the accent set. "
                        "(light)\n"),
              std::string::npos);
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    // One heading and twelve themes, each ending in a newline.
    EXPECT_EQ(lines, 13);
}

class RoundedLookTest : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUILLON_ROUNDED");
        rounded_look = RoundedLook{};
    }
    void TearDown() override { unsetenv("QUILLON_ROUNDED"); }
};

TEST_F(RoundedLookTest, FromDarkAndLightThemes)
{
    apply_rounded_look(find_theme("nord"));
    EXPECT_TRUE(rounded_look.enabled);
    EXPECT_TRUE(rounded_active());
    EXPECT_EQ(rounded_look.shadow_strength, 0.45);
    // Nord's background 2e3440 in decimal.
    EXPECT_EQ(rounded_look.background, (Rgb{46, 52, 64}));
    EXPECT_EQ(rounded_look.large_radius_factor, 1.1);
    EXPECT_EQ(rounded_look.small_radius_factor, 0.5);
    EXPECT_EQ(rounded_look.text_pad_factor, 0.9);
    EXPECT_EQ(rounded_look.min_line_height, 16);
    EXPECT_EQ(rounded_look.shade_border_width, 1);
    EXPECT_EQ(rounded_look.shadow_offset_y, 6);
    EXPECT_EQ(rounded_look.shadow_blur, 16);
    EXPECT_EQ(rounded_look.lighten, 0.07);
    EXPECT_EQ(rounded_look.darken, 0.05);

    // No reset in between: the light theme must overwrite what nord left, including the stronger
    // shadow.
    apply_rounded_look(find_theme("github-light"));
    EXPECT_EQ(rounded_look.shadow_strength, 0.18);
    EXPECT_EQ(rounded_look.background, (Rgb{255, 255, 255}));
}

TEST_F(RoundedLookTest, NoThemeKeepsClassicLook)
{
    // Without a theme the variable cannot turn the look on, whatever its value.
    for (const char* value : {"1", "on", ""}) {
        setenv("QUILLON_ROUNDED", value, 1);
        apply_rounded_look(nullptr);
        EXPECT_FALSE(rounded_look.enabled);
        EXPECT_FALSE(rounded_active());
    }
    EXPECT_EQ(rounded_look.background, (Rgb{13, 17, 23}));
}

TEST_F(RoundedLookTest, EnvironmentSwitch)
{
    for (const char* off : {"0", "off"}) {
        // Start from the defaults, so that no result is carried over from the value before.
        rounded_look = RoundedLook{};
        setenv("QUILLON_ROUNDED", off, 1);
        apply_rounded_look(find_theme("nord"));
        EXPECT_FALSE(rounded_look.enabled) << off;
    }
    // The match is exact and case-sensitive: "OFF", "false" and even an empty value leave the look
    // on.
    for (const char* on : {"OFF", "false", "", "1"}) {
        rounded_look = RoundedLook{};
        setenv("QUILLON_ROUNDED", on, 1);
        apply_rounded_look(find_theme("nord"));
        EXPECT_TRUE(rounded_look.enabled) << on;
        EXPECT_TRUE(rounded_active()) << on;
    }
    // Checked again at each use: switching it off later turns the look off.
    setenv("QUILLON_ROUNDED", "off", 1);
    // enabled still holds the result of the last apply_rounded_look call; rounded_active() is what
    // notices the change.
    EXPECT_TRUE(rounded_look.enabled);
    EXPECT_FALSE(rounded_active());
}

} // namespace
