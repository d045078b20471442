/*
 * Feeds argument lists to parse_common_options and checks its return value, the options it fills
 * and the exact text it prints. The parse helper builds a C-style argv, captures both output
 * streams and returns everything in a Parsed. An outcome of 0 means go on, 1 that the requested
 * text was printed, and 2 that the arguments were refused with a message on stderr. Parsing also
 * reads environment variables and writes the global theme and render settings, so the fixture
 * resets these before each test. The last test calls take_option_value directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/harness/process.h"
#include "tests/harness/temp_dir.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/theme.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/render/rounded_look.h"

namespace {

// These appear in the usage text after the fixed timestamp,app,event, joined by commas.
const std::vector<std::string> faultwatch_columns{"mem_available_kb", "mem_free_kb", "swap_free_kb"};
const char* const app_text = "app options: none (GUI app; common options above)";

struct Parsed {
    // Starts at a value that none of the tests expects from the parser.
    int outcome = -1;
    CommonOptions options;
    std::string out;
    std::string err;
};

Parsed parse(std::vector<std::string> args, const std::vector<std::string>& columns = faultwatch_columns,
             const std::vector<std::string>& app_names = {})
{
    // The program name must go in before the pointers are taken, because an insertion can move the
    // strings. The list is the function's own copy, so the parser gets writable buffers that live
    // until it returns.
    args.insert(args.begin(), "faultwatch");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The closing null follows the convention for argv and isn't counted in the argc passed below.
    argv.push_back(nullptr);
    Parsed p;
    // Whatever the parser prints between here and the two Get calls lands in the result instead of
    // the test log.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.outcome = parse_common_options(static_cast<int>(args.size()), argv.data(), "faultwatch", "1.0.0", app_text,
                                     app_names, columns, p.options);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

std::string usage()
{
    return format_usage("faultwatch", app_text, faultwatch_columns);
}

std::string theme_list()
{
    std::string text = "Available themes (--theme <name> or QUILLON_THEME=<name>):\n";
    for (const Theme& t : theme_catalogue) {
        // Output longer than the buffer would be cut, so a theme's line has to stay under 256
        // characters to match.
        char line[256];
        std::snprintf(line, sizeof line, "  %-20s %s (%s)\n", t.id, t.description, t.dark ? "dark" : "light");
        text += line;
    }
    return text;
}

class CommonOptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A variable set in the developer's shell would change the results, and so would globals
        // left by an earlier test. Resetting before each test covers both, even when the earlier
        // test stopped at a failed ASSERT.
        unsetenv("QUILLON_THEME");
        unsetenv("QUILLON_ROUNDED");
        unsetenv("QUILLON_RENDER_MODE");
        current_theme = nullptr;
        rounded_look = RoundedLook{};
        render_mode() = RenderMode::Retained;
        prerender_requested = false;
    }
};

// Written out in full so that a change in the help text shows up here. The other tests compare
// with usage(), which follows format_usage.
const char* const expected_usage =
    "usage: faultwatch [common options] [app options]\n"
    "app options: none (GUI app; common options above)\n"
    "common options:\n"
    "  --help                 show this help and exit 0 (no GUI)\n"
    "  --version              print app name + version and exit 0\n"
    "  --theme <name>         color theme (bare --theme lists themes, exit 0)\n"
    "  --theme=<name>         same; QUILLON_THEME env fallback, CLI wins\n"
    "  --geometry WxH         window size, 200x150..7680x4320\n"
    "  --fullscreen           fullscreen window\n"
    "  --screenshot FILE.png  capture own window after settle, then exit\n"
    "  --verbose / --quiet    log verbosity\n"
    "  --render-mode MODE     immediate|dirty|retained (default retained;\n"
    "                         QUILLON_RENDER_MODE env fallback)\n"
    "  --prerender            retained + warm caches on first frame\n"
    "  --logging FILE.csv     CSV log (append; header timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb)\n"
    "  --interval SECONDS     logging sample interval (default 5, must be > 0)\n";

TEST_F(CommonOptionsTest, HelpVersionAndUsageText)
{
    EXPECT_EQ(usage(), expected_usage);
    for (const char* help : {"--help", "-h"}) {
        Parsed p = parse({help});
        EXPECT_EQ(p.outcome, 1);
        EXPECT_EQ(p.out, expected_usage);
        EXPECT_EQ(p.err, "");
    }
    Parsed v = parse({"--version"});
    EXPECT_EQ(v.outcome, 1);
    EXPECT_EQ(v.out, "faultwatch 1.0.0\n");
}

TEST_F(CommonOptionsTest, UsageWithoutLoggingOrAppText)
{
    std::string text = format_usage("tool", "", {});
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // With an empty app text its line is left out altogether.
    EXPECT_EQ(text.rfind("usage: tool [common options] [app options]\ncommon options:\n", 0), 0u);
    // Without columns this note takes the place of both the --logging and the --interval entries.
    const std::string tail = "  --prerender            retained + warm caches on first frame\n"
                             "  --logging/--interval   not supported by this app: one-shot file/content\n"
                             "operation, no sampled state (see README)\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(CommonOptionsTest, NoArgumentsKeepsDefaults)
{
    Parsed p = parse({});
    EXPECT_EQ(p.outcome, 0);
    EXPECT_EQ(p.options.theme, nullptr);
    // Zero stands for no size given. It can't be mistaken for a real one, since accepted widths
    // start at 200 and heights at 150.
    EXPECT_EQ(p.options.width, 0);
    EXPECT_EQ(p.options.height, 0);
    EXPECT_FALSE(p.options.fullscreen);
    EXPECT_EQ(p.options.screenshot_path, "");
    EXPECT_EQ(p.options.verbosity, 0);
    EXPECT_EQ(p.options.log_path, "");
    EXPECT_EQ(p.options.interval_s, 5.0);
    EXPECT_EQ(p.options.render_mode_name, "");
    EXPECT_FALSE(p.options.prerender);
    EXPECT_TRUE(p.options.app_args.empty());
    EXPECT_EQ(p.out + p.err, "");
}

struct ErrorCase {
    std::vector<std::string> args;
    std::string message;
};

TEST_F(CommonOptionsTest, UsageErrorsPrintMessageAndUsage)
{
    // The sizes lie one step outside each limit, or are malformed or too big for an integer. An
    // empty --geometry= is reported as an invalid value, while an empty --screenshot=, --logging=
    // or --render-mode= counts as missing. NaN must be refused although it is neither above nor
    // below zero. In the last case the bad size ends parsing before --help is reached, so no help
    // goes to stdout.
    const std::vector<ErrorCase> cases = {
        {{"--geometry=199x150"}, "invalid --geometry '199x150' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "7681x100"}, "invalid --geometry '7681x100' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "800x600x"}, "invalid --geometry '800x600x' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "800X600"}, "invalid --geometry '800X600' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "200x149"}, "invalid --geometry '200x149' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "800x4321"}, "invalid --geometry '800x4321' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "99999999999999999999x600"},
         "invalid --geometry '99999999999999999999x600' (want WxH, 200x150..7680x4320)"},
        {{"--geometry="}, "invalid --geometry '' (want WxH, 200x150..7680x4320)"},
        {{"--geometry"}, "--geometry needs WxH"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--screenshot="}, "--screenshot needs a file"},
        {{"--logging"}, "--logging needs a file"},
        {{"--logging="}, "--logging needs a file"},
        {{"--interval"}, "--interval needs seconds"},
        {{"--interval=0"}, "invalid --interval '0' (must be a number > 0)"},
        {{"--interval", "-1"}, "invalid --interval '-1' (must be a number > 0)"},
        {{"--interval", "2s"}, "invalid --interval '2s' (must be a number > 0)"},
        {{"--interval="}, "invalid --interval '' (must be a number > 0)"},
        {{"--interval", "nan"}, "invalid --interval 'nan' (must be a number > 0)"},
        {{"--render-mode"}, "--render-mode needs immediate|dirty|retained"},
        {{"--render-mode="}, "--render-mode needs immediate|dirty|retained"},
        {{"--render-mode", "fast"}, "invalid --render-mode 'fast' (want immediate|dirty|retained)"},
        {{"--"}, "unknown option --"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--geometry", "10x10", "--help"}, "invalid --geometry '10x10' (want WxH, 200x150..7680x4320)"},
    };
    for (const ErrorCase& c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(p.outcome, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "error: " + c.message + "\n" + usage());
    }
}

// The log and the screenshot in one file would overwrite each other: refused
// before anything is written, whatever names reach the file.
TEST_F(CommonOptionsTest, LoggingAndScreenshotInOneFileAreRefused)
{
    TempDir dir;
    const std::string log = dir.file("run.csv");
    // The temporary stream closes at the end of this statement, so the header is on disk before
    // any parsing.
    std::ofstream(log) << "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb\n";
    ASSERT_EQ(symlink(log.c_str(), dir.file("link.png").c_str()), 0);
    ASSERT_EQ(link(log.c_str(), dir.file("hard.png").c_str()), 0);
    // The link's target doesn't exist yet, but opening either name for writing would create the
    // same file.
    ASSERT_EQ(symlink(dir.file("new.csv").c_str(), dir.file("dangling.png").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
    struct Case {
        std::string log;
        std::string shot;
        bool refused;
    };
    // Links and odd spellings need the file system to be followed, while a/b/new.csv and
    // a/c/../b/new.csv have to match although none of their folders exist. The last pair shares
    // only the file name, in different folders, and is accepted.
    const Case cases[] = {
        {log, log, true},
        {log, dir.file("link.png"), true},
        {log, dir.file("hard.png"), true},
        {log, dir.file("sub/../run.csv"), true},
        {log, dir.path() + "//./run.csv", true},
        {dir.file("new.csv"), dir.file("new.csv"), true},
        {dir.file("new.csv"), dir.file("dangling.png"), true},
        {dir.file("a/b/new.csv"), dir.file("a/c/../b/new.csv"), true},
        {log, dir.file("run.png"), false},
        {dir.file("new.csv"), dir.file("sub/new.csv"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log + " / " + c.shot);
        Parsed p = parse({"--logging", c.log, "--screenshot", c.shot});
        // Accepted pairs are only parsed: they too must leave the folder as it was, which the
        // counts after the loop check.
        if (!c.refused) {
            EXPECT_EQ(p.outcome, 0);
            EXPECT_EQ(p.err, "");
            continue;
        }
        EXPECT_EQ(p.outcome, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err,
                  "error: --logging '" + c.log + "' and --screenshot '" + c.shot + "' name the same file\n" + usage());
    }
    EXPECT_EQ(read_file(log), "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb\n");
    // The five are run.csv, link.png, hard.png, dangling.png and sub; new.csv must not be among
    // them.
    EXPECT_EQ(directory_entries(dir.path()).size(), 5u) << "nothing made";
}

TEST_F(CommonOptionsTest, LoggingAndIntervalNeedLogColumns)
{
    // The errors are followed by the usage text for an app without columns, not by the one usage()
    // gives.
    std::string plain_usage = format_usage("faultwatch", app_text, {});
    Parsed l = parse({"--logging", "x.csv"}, {});
    EXPECT_EQ(l.outcome, 2);
    EXPECT_EQ(l.err, "error: --logging not supported by this app\n" + plain_usage);
    Parsed i = parse({"--interval=1"}, {});
    EXPECT_EQ(i.outcome, 2);
    EXPECT_EQ(i.err, "error: --interval not supported by this app (logging is N/A, see README)\n" + plain_usage);
}

TEST_F(CommonOptionsTest, AcceptedValues)
{
    // Both limits are themselves allowed: 200x150 and 7680x4320 pass.
    Parsed small = parse({"--geometry=200x150"});
    EXPECT_EQ(small.outcome, 0);
    EXPECT_EQ(small.options.width, 200);
    EXPECT_EQ(small.options.height, 150);
    Parsed large = parse({"--geometry", "7680x4320"});
    EXPECT_EQ(large.options.width, 7680);
    EXPECT_EQ(large.options.height, 4320);

    // Words that don't start with two dashes go to the application in their order, even -x and a
    // lone dash.
    Parsed p = parse({"--fullscreen", "--screenshot", "a.png", "--verbose", "--logging=log.csv", "--interval", "0.5",
                      "--render-mode", "dirty", "file.txt", "-x", "-"});
    EXPECT_EQ(p.outcome, 0);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.options.screenshot_path, "a.png");
    EXPECT_EQ(p.options.verbosity, 1);
    EXPECT_EQ(p.options.log_path, "log.csv");
    EXPECT_EQ(p.options.interval_s, 0.5);
    EXPECT_EQ(p.options.render_mode_name, "dirty");
    EXPECT_EQ(p.options.app_args, (std::vector<std::string>{"file.txt", "-x", "-"}));

    // The two switches don't add up to 0: the later --quiet replaces the 1 from --verbose with -1.
    EXPECT_EQ(parse({"--verbose", "--quiet"}).options.verbosity, -1);
    // The value of an option is the next argument whatever it looks like.
    EXPECT_EQ(parse({"--logging", "--verbose"}).options.log_path, "--verbose");
    // The word was used up as the file name, so it doesn't also act as a switch.
    EXPECT_EQ(parse({"--logging", "--verbose"}).options.verbosity, 0);
}

TEST_F(CommonOptionsTest, LogicHandsTheRestToTheApplication)
{
    // From --logic on nothing is interpreted: --help prints nothing and --bogus is no error. The
    // word itself and the earlier "a" are handed over too.
    Parsed p = parse({"a", "--logic", "--help", "--bogus"});
    EXPECT_EQ(p.outcome, 0);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.options.app_args, (std::vector<std::string>{"a", "--logic", "--help", "--bogus"}));
}

TEST_F(CommonOptionsTest, ApplicationOptionNames)
{
    // A name that ends in an equals sign admits any value after it, so --depth= covers --depth=3.
    // A name without one must match whole, which is why --faster is refused below.
    Parsed p = parse({"--depth=3", "--fast"}, faultwatch_columns, {"--depth=", "--fast"});
    EXPECT_EQ(p.outcome, 0);
    EXPECT_EQ(p.options.app_args, (std::vector<std::string>{"--depth=3", "--fast"}));
    EXPECT_EQ(parse({"--faster"}, faultwatch_columns, {"--fast"}).outcome, 2);
}

TEST_F(CommonOptionsTest, ThemeChoice)
{
    Parsed nord = parse({"--theme", "nord"});
    EXPECT_EQ(nord.outcome, 0);
    EXPECT_EQ(nord.options.theme, find_theme("nord"));
    // The choice lands in the global as well as in the options.
    EXPECT_EQ(current_theme, find_theme("nord"));

    current_theme = nullptr;
    Parsed eq = parse({"--theme=dracula"});
    EXPECT_EQ(eq.options.theme, find_theme("dracula"));

    // Unlike --logging, --theme doesn't take a following word that starts with two dashes as its
    // value; it counts as bare and lists the themes. The vector type is spelled out because a
    // range-for can't deduce it from nested braces.
    for (std::vector<std::string> bare :
         {std::vector<std::string>{"--theme"}, std::vector<std::string>{"--theme", "--verbose"}}) {
        Parsed p = parse(bare);
        EXPECT_EQ(p.outcome, 1);
        EXPECT_EQ(p.out, theme_list());
        EXPECT_EQ(p.err, "");
    }

    // Names are case-sensitive. A word with a single dash is taken as a name, and an empty value
    // after the equals sign is an unknown theme, not a request for the list. These errors print
    // the themes instead of the usage text.
    const std::vector<std::pair<std::vector<std::string>, std::string>> unknown = {
        {{"--theme", "Nord"}, "Nord"}, {{"--theme", "-x"}, "-x"}, {{"--theme="}, ""}};
    for (const auto& [args, name] : unknown) {
        Parsed p = parse(args);
        EXPECT_EQ(p.outcome, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "error: unknown theme '" + name + "'\n" + theme_list());
        EXPECT_EQ(p.options.theme, nullptr);
    }
}

TEST_F(CommonOptionsTest, ThemeFromEnvironment)
{
    setenv("QUILLON_THEME", "gruvbox-dark", 1);
    EXPECT_EQ(parse({}).options.theme, find_theme("gruvbox-dark"));
    EXPECT_EQ(parse({"--theme", "nord"}).options.theme, find_theme("nord"));

    // A bad name in the environment is an error only while it is needed: with --theme=nord on the
    // command line it isn't even reported.
    setenv("QUILLON_THEME", "no-such", 1);
    Parsed bad = parse({});
    EXPECT_EQ(bad.outcome, 2);
    EXPECT_EQ(bad.err, "error: unknown theme 'no-such'\n" + theme_list());
    Parsed overridden = parse({"--theme=nord"});
    EXPECT_EQ(overridden.outcome, 0);
    EXPECT_EQ(overridden.err, "");

    // An empty variable counts as unset. The global is cleared first because the parse before this
    // one set it to nord.
    setenv("QUILLON_THEME", "", 1);
    current_theme = nullptr;
    EXPECT_EQ(parse({}).options.theme, nullptr);
    EXPECT_EQ(current_theme, nullptr);
}

TEST_F(CommonOptionsTest, RenderModePrecedence)
{
    struct Case {
        std::vector<std::string> args;
        const char* env;
        RenderMode mode;
        bool prerender;
    };
    // The option beats the variable, and --prerender beats an explicit immediate. As a mode name,
    // prerender means Retained with the flag set.
    const std::vector<Case> cases = {
        {{"--render-mode", "immediate"}, "dirty", RenderMode::Immediate, false},
        {{"--render-mode=dirty"}, nullptr, RenderMode::Dirty, false},
        {{"--render-mode=retained"}, "immediate", RenderMode::Retained, false},
        {{"--render-mode=prerender"}, nullptr, RenderMode::Retained, true},
        {{"--render-mode=immediate", "--prerender"}, nullptr, RenderMode::Retained, true},
        {{"--prerender"}, "dirty", RenderMode::Retained, true},
    };
    for (const Case& c : cases) {
        // Starting from Dirty, which isn't the fixture's default, shows that a Retained or
        // Immediate result came from the parser.
        render_mode() = RenderMode::Dirty;
        if (c.env)
            setenv("QUILLON_RENDER_MODE", c.env, 1);
        prerender_requested = false;
        Parsed p = parse(c.args);
        EXPECT_EQ(p.outcome, 0);
        EXPECT_EQ(render_mode(), c.mode) << c.args[0];
        EXPECT_EQ(prerender_requested, c.prerender) << c.args[0];
        // Rows with a null env rely on the variable being gone again.
        unsetenv("QUILLON_RENDER_MODE");
    }
    render_mode() = RenderMode::Dirty;
    parse({});
    EXPECT_EQ(render_mode(), RenderMode::Dirty) << "no option leaves the mode alone";
}

TEST(TakeOptionValue, EqualsNextArgumentOrNothing)
{
    std::vector<std::string> args{"prog", "--x=a=b", "--y", "--z", "--w"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The index is passed by reference and ends on the last argument used, so a caller's loop can
    // simply step on. With "--x=a=b" it stays at 1 and the value is everything after the first
    // equals sign. With "--y" it moves to 3, the value's place, though "--z" looks like an option.
    // "--w" is last, so the call returns false and the index stays at 4.
    int index = 1;
    std::string value;
    EXPECT_TRUE(take_option_value(args[1], index, 5, argv.data(), value));
    EXPECT_EQ(value, "a=b");
    EXPECT_EQ(index, 1);
    index = 2;
    EXPECT_TRUE(take_option_value(args[2], index, 5, argv.data(), value));
    EXPECT_EQ(value, "--z");
    EXPECT_EQ(index, 3);
    index = 4;
    EXPECT_FALSE(take_option_value(args[4], index, 5, argv.data(), value));
    EXPECT_EQ(index, 4);
}

} // namespace
