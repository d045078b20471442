/*
 * Runs the real binary as a child process in cases that end without showing a window, and checks
 * its exit status and output. Help, version and a bare --theme give status 0, a display that
 * cannot be opened gives 1, and bad usage gives 2. Each run has its own ChildProcess, which is
 * started, waited for and only then read.
 */
#include <gtest/gtest.h>

#include "tests/harness/process.h"
#include "toolkit/frame/common_options.h"

namespace {

const std::vector<std::string> log_columns{"mem_available_kb", "mem_free_kb", "swap_free_kb"};

std::string faultwatch_usage()
{
    return format_usage("faultwatch", "app options: none (GUI app; common options above)", log_columns);
}

TEST(Program, HelpAndVersionNeedNoDisplay)
{
    ChildProcess help;
    ASSERT_TRUE(help.start({FAULTWATCH_BINARY, "--help"}, {}, {"DISPLAY"}));
    ASSERT_TRUE(help.wait(30));
    EXPECT_EQ(help.exit_code(), 0);
    EXPECT_EQ(help.out(), faultwatch_usage());
    // The check above builds its text with format_usage; this literal pins the first two lines
    // independently of it. rfind with position 0 returns 0 only when the output starts with the
    // literal.
    EXPECT_EQ(help.out().rfind("usage: faultwatch [common options] [app options]\n"
                               "app options: none (GUI app; common options above)\n",
                               0),
              0u);
    EXPECT_EQ(help.err(), "");

    ChildProcess version;
    ASSERT_TRUE(version.start({FAULTWATCH_BINARY, "--version"}, {}, {"DISPLAY"}));
    ASSERT_TRUE(version.wait(30));
    EXPECT_EQ(version.exit_code(), 0);
    EXPECT_EQ(version.out(), "faultwatch 1.0.0\n");
}

TEST(Program, NoDisplayIsStatusOne)
{
    // The empty map goes with DISPLAY removed; the other sets it to a display where no server is
    // expected.
    for (auto env : {std::map<std::string, std::string>{}, std::map<std::string, std::string>{{"DISPLAY", ":9876"}}}) {
        ChildProcess p;
        ASSERT_TRUE(p.start({FAULTWATCH_BINARY}, env,
                            env.empty() ? std::vector<std::string>{"DISPLAY"} : std::vector<std::string>{}));
        ASSERT_TRUE(p.wait(30));
        EXPECT_EQ(p.exit_code(), 1);
        EXPECT_EQ(p.err(), "faultwatch: cannot open display\n");
        EXPECT_EQ(p.out(), "");
    }
}

TEST(Program, UsageErrorIsStatusTwo)
{
    ChildProcess p;
    // DISPLAY is removed here too, so status 2 instead of 1 shows that options are checked before
    // the display is opened.
    ASSERT_TRUE(p.start({FAULTWATCH_BINARY, "--geometry", "10x10"}, {}, {"DISPLAY"}));
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 2);
    EXPECT_EQ(p.err(), "error: invalid --geometry '10x10' (want WxH, 200x150..7680x4320)\n" + faultwatch_usage());
    EXPECT_EQ(p.out(), "");

    ChildProcess theme;
    ASSERT_TRUE(theme.start({FAULTWATCH_BINARY}, {{"QUILLON_THEME", "nope"}}, {"DISPLAY"}));
    ASSERT_TRUE(theme.wait(30));
    EXPECT_EQ(theme.exit_code(), 2);
    // Only the start is compared, so the list of themes can grow without changing this test.
    EXPECT_EQ(theme.err().rfind("error: unknown theme 'nope'\nAvailable themes", 0), 0u);
}

TEST(Program, BareThemeListsThemes)
{
    ChildProcess p;
    ASSERT_TRUE(p.start({FAULTWATCH_BINARY, "--theme"}, {}, {"DISPLAY"}));
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(p.out().rfind("Available themes (--theme <name> or QUILLON_THEME=<name>):\n  github-dark ", 0), 0u);
}

} // namespace
