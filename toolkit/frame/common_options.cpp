/*
 * Turns the command line into a CommonOptions. parse_common_options walks argv once;
 * parse_argument gives each argument to the first matching row of option_table, or to hand_on when
 * none matches. The handler writes into the caller's result and answers with a Step, which the
 * loop turns into going on, stopping early, or outcome 1 or 2. A handler that takes the next
 * argument as its value moves the shared index past it. Checks across options, the theme fallback
 * and the process-wide render mode wait for finish_parse, which runs only when nothing was served
 * or refused.
 */
#include "toolkit/frame/common_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/frame/same_file.h"
#include "toolkit/frame/theme.h"
#include "toolkit/render/render_mode.h"

CommonOptions common_options;

namespace {

// The application being parsed, for usage_error.
struct UsageContext {
    std::string app_name;
    std::string app_options_text;
    std::vector<std::string> log_columns;
};
// Filled before the first argument is examined; a usage_error ahead of that prints an empty
// application name and the text for an application without logging.
UsageContext usage_context;

bool starts_with(const std::string& s, const char* prefix)
{
    // A string shorter than the prefix compares unequal, so no length check is needed: "--th"
    // against "--theme=" is false.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// One "%d" conversion: white space, sign, digits; false when there are no digits.
bool scan_int(const char*& p, long& value)
{
    char* end = nullptr;
    errno = 0;
    // A number too large for long comes back as LONG_MAX or LONG_MIN, which set_geometry's range
    // check turns down.
    value = std::strtol(p, &end, 10);
    if (end == p)
        return false;
    // p moves only on success and then stands on the first character after the digits, which
    // scan_geometry tests.
    p = end;
    return true;
}

// Exactly two conversions of "%dx%d%c": two integers around a lowercase x, nothing after.
bool scan_geometry(const std::string& value, long& width, long& height)
{
    // "800x600" stops at the x, then at the end. "800x600+10" fails at the '+', and "800 x600" at
    // the blank, though "800x 600" passes because strtol skips white space before a number.
    const char* p = value.c_str();
    if (!scan_int(p, width) || *p != 'x')
        return false;
    ++p;
    return scan_int(p, height) && *p == '\0';
}

// settle_render_mode relies on this check: it takes a name it does not test for as retained.
// "prerender" is accepted here as another way to ask for --prerender.
bool known_render_mode(const std::string& name)
{
    return name == "immediate" || name == "dirty" || name == "retained" || name == "prerender";
}

bool app_accepts(const std::vector<std::string>& names, const std::string& arg)
{
    for (const std::string& name : names) {
        // A name ending in '=' accepts whatever follows it: "--size=" takes "--size=3" but not
        // "--size". The empty test comes first because back() needs a character.
        bool prefix = !name.empty() && name.back() == '=';
        if (prefix ? starts_with(arg, name.c_str()) : arg == name)
            return true;
    }
    return false;
}

// Looks a theme name up; an unknown name prints the error and the list on stderr.
bool choose_theme(const std::string& name, CommonOptions& out)
{
    const Theme* theme = find_theme(name.c_str());
    // A failed lookup leaves null here, while current_theme keeps its earlier value.
    out.theme = theme;
    if (!theme) {
        std::fprintf(stderr, "error: unknown theme '%s'\n", name.c_str());
        print_theme_list(stderr);
        return false;
    }
    current_theme = theme;
    return true;
}

// What a row's handler tells the argument loop.
enum class Step {
    Next,    // the argument is taken; go on with the next
    Rest,    // --logic: the rest belongs to the application
    Served,  // help, version or theme list printed: outcome 1
    Refused, // the error was printed: outcome 2
};

// The argument being examined and what the handlers read and fill.
struct Parse {
    std::string arg;
    // Index of arg in argv; a handler that consumes the following argument advances it, so the
    // loop goes on after the value.
    int index;
    int argc;
    char** argv;
    // The references point at the arguments of parse_common_options, so a Parse must not outlive
    // that call.
    const std::string& app_name;
    const std::string& app_version;
    const std::vector<std::string>& app_option_names;
    const std::vector<std::string>& log_columns;
    CommonOptions& out;
};

Step refuse(const std::string& message)
{
    usage_error(message);
    return Step::Refused;
}

// The option's value, which must be present and non-empty, into field.
Step take_required_value(Parse& p, const char* needs, std::string& field)
{
    std::string value;
    // Read into a local first, so that a missing or empty value, as in "--screenshot=", leaves
    // field as it was.
    if (!take_option_value(p.arg, p.index, p.argc, p.argv, value) || value.empty())
        return refuse(needs);
    field = value;
    return Step::Next;
}

Step take_rest(Parse& p)
{
    // Starts at --logic itself, so the application sees that word too, after any arguments handed
    // on earlier. What follows is not examined: a --help there belongs to the application.
    for (int i = p.index; i < p.argc; ++i)
        p.out.app_args.push_back(p.argv[i]);
    return Step::Rest;
}

Step print_help(Parse& p)
{
    std::fputs(format_usage(p.app_name, usage_context.app_options_text, p.log_columns).c_str(), stdout);
    return Step::Served;
}

Step print_version(Parse& p)
{
    std::printf("%s %s\n", p.app_name.c_str(), p.app_version.c_str());
    return Step::Served;
}

// A bare --theme followed by nothing or by another option lists the themes.
Step set_theme(Parse& p)
{
    std::string name;
    if (p.arg == "--theme") {
        // Only "--" marks another option here: "--theme -h" looks up a theme named "-h".
        if (p.index + 1 >= p.argc || starts_with(p.argv[p.index + 1], "--")) {
            print_theme_list(stdout);
            return Step::Served;
        }
        name = p.argv[++p.index];
    } else {
        name = p.arg.substr(std::strlen("--theme="));
    }
    return choose_theme(name, p.out) ? Step::Next : Step::Refused;
}

Step set_geometry(Parse& p)
{
    std::string value;
    if (!take_option_value(p.arg, p.index, p.argc, p.argv, value))
        return refuse("--geometry needs WxH");
    long width = 0;
    long height = 0;
    if (!scan_geometry(value, width, height) || width < 200 || width > 7680 || height < 150 || height > 4320)
        return refuse("invalid --geometry '" + value + "' (want WxH, 200x150..7680x4320)");
    // The range check has bounded both numbers, so narrowing them from long loses nothing; a
    // refused geometry writes neither.
    p.out.width = static_cast<int32_t>(width);
    p.out.height = static_cast<int32_t>(height);
    return Step::Next;
}

Step set_fullscreen(Parse& p)
{
    p.out.fullscreen = true;
    return Step::Next;
}

Step set_screenshot(Parse& p)
{
    return take_required_value(p, "--screenshot needs a file", p.out.screenshot_path);
}

Step set_verbose(Parse& p)
{
    // --verbose and --quiet set the same field, so the later one wins.
    p.out.verbosity = 1;
    return Step::Next;
}

Step set_quiet(Parse& p)
{
    p.out.verbosity = -1;
    return Step::Next;
}

Step set_logging(Parse& p)
{
    // No log columns means the application has no logging. Tested before the value is read, so a
    // bare --logging gets this message too.
    if (p.log_columns.empty())
        return refuse("--logging not supported by this app");
    return take_required_value(p, "--logging needs a file", p.out.log_path);
}

Step set_interval(Parse& p)
{
    if (p.log_columns.empty())
        return refuse("--interval not supported by this app (logging is N/A, see README)");
    std::string value;
    if (!take_option_value(p.arg, p.index, p.argc, p.argv, value))
        return refuse("--interval needs seconds");
    char* end = nullptr;
    double seconds = std::strtod(value.c_str(), &end);
    // "5s" stops at the s. An empty value converts to 0 and fails the second test, which is
    // written as a negation so that NaN fails it as well.
    if (*end != '\0' || !(seconds > 0))
        return refuse("invalid --interval '" + value + "' (must be a number > 0)");
    p.out.interval_s = seconds;
    return Step::Next;
}

Step set_prerender(Parse& p)
{
    p.out.prerender = true;
    return Step::Next;
}

Step set_render_mode(Parse& p)
{
    std::string value;
    const Step step = take_required_value(p, "--render-mode needs immediate|dirty|retained", value);
    if (step != Step::Next)
        return step;
    if (!known_render_mode(value))
        return refuse("invalid --render-mode '" + value + "' (want immediate|dirty|retained)");
    // Only the name is kept here; the mode is set after the loop, so the order of --render-mode
    // and --prerender does not matter.
    p.out.render_mode_name = value;
    return Step::Next;
}

// Anything else: an option the application accepts, or a plain argument, is
// handed on; another option is unknown.
Step hand_on(Parse& p)
{
    // A single dash is not treated as an option: "-x" is handed on unchecked, as is a separate
    // value of an application's option.
    if (starts_with(p.arg, "--") && !app_accepts(p.app_option_names, p.arg))
        return refuse("unknown option " + p.arg);
    p.out.app_args.push_back(p.arg);
    return Step::Next;
}

// One row of the argument table: the argument itself, a second spelling, and
// whether "name=value" matches too.
struct OptionRow {
    const char* name;
    const char* alias;
    // When false, "--verbose=1" does not match the row and falls to hand_on, which refuses it
    // unless the application accepts it.
    bool takes_value;
    Step (*handle)(Parse&);
};

// Examined in this order; the first row that matches decides.
const OptionRow option_table[] = {
    {"--logic", nullptr, false, take_rest},
    {"--help", "-h", false, print_help},
    {"--version", nullptr, false, print_version},
    {"--theme", nullptr, true, set_theme},
    {"--geometry", nullptr, true, set_geometry},
    {"--fullscreen", nullptr, false, set_fullscreen},
    {"--screenshot", nullptr, true, set_screenshot},
    {"--verbose", nullptr, false, set_verbose},
    {"--quiet", nullptr, false, set_quiet},
    {"--logging", nullptr, true, set_logging},
    {"--interval", nullptr, true, set_interval},
    {"--prerender", nullptr, false, set_prerender},
    {"--render-mode", nullptr, true, set_render_mode},
};

bool row_matches(const OptionRow& row, const std::string& arg)
{
    if (arg == row.name || (row.alias && arg == row.alias))
        return true;
    // The '=' belongs to the prefix, so "--themes" does not match the --theme row.
    return row.takes_value && starts_with(arg, (std::string(row.name) + "=").c_str());
}

Step parse_argument(Parse& p)
{
    // The table comes before the application's own names, so an application cannot take over a
    // common option's spelling.
    for (const OptionRow& row : option_table)
        if (row_matches(row, p.arg))
            return row.handle(p);
    return hand_on(p);
}

void settle_render_mode(const CommonOptions& out)
{
    // With neither option given, the render mode stays as it was.
    if (out.render_mode_name.empty() && !out.prerender)
        return;
    // Prerender wins over a named mode: "--render-mode immediate --prerender" ends up retained.
    if (out.prerender || out.render_mode_name == "prerender") {
        render_mode() = RenderMode::Retained;
        prerender_requested = true;
        return;
    }
    if (out.render_mode_name == "immediate")
        render_mode() = RenderMode::Immediate;
    else if (out.render_mode_name == "dirty")
        render_mode() = RenderMode::Dirty;
    else
        render_mode() = RenderMode::Retained;
}

// The log and the picture in one file: each would overwrite the other.
bool refuse_one_file_for_both(const CommonOptions& out)
{
    if (out.log_path.empty() || out.screenshot_path.empty() || !same_file(out.log_path, out.screenshot_path))
        return false;
    usage_error("--logging '" + out.log_path + "' and --screenshot '" + out.screenshot_path + "' name the same file");
    return true;
}

int finish_parse(CommonOptions& out)
{
    // Checked before the theme fallback and the render mode, so a refusal here leaves both
    // untouched.
    if (refuse_one_file_for_both(out))
        return 2;
    const char* env_theme = std::getenv("QUILLON_THEME");
    // The variable counts only when no theme is set yet, and an empty one counts as unset. An
    // unknown name in it ends the parse with 2, as on the command line.
    if (!out.theme && env_theme && *env_theme && !choose_theme(env_theme, out))
        return 2;
    settle_render_mode(out);
    apply_rounded_look(out.theme);
    return 0;
}

} // namespace

bool take_option_value(const std::string& arg, int& index, int argc, char** argv, std::string& value)
{
    // The first '=' splits, so "--screenshot=a=b.png" gives "a=b.png". An empty value still counts
    // as found; callers that need text test for it.
    std::string::size_type eq = arg.find('=');
    if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        return true;
    }
    if (index + 1 < argc) {
        // The next argument is taken as it stands, even when it begins with "--".
        value = argv[++index];
        return true;
    }
    return false;
}

std::string format_usage(const std::string& app_name, const std::string& app_options_text,
                         const std::vector<std::string>& log_columns)
{
    std::string text = "usage: " + app_name + " [common options] [app options]\n";
    if (!app_options_text.empty())
        text += app_options_text + "\n";
    text += "common options:\n"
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
            "  --prerender            retained + warm caches on first frame\n";
    if (log_columns.empty()) {
        text += "  --logging/--interval   not supported by this app: one-shot file/content\n"
                "operation, no sampled state (see README)\n";
        return text;
    }
    text += "  --logging FILE.csv     CSV log (append; header timestamp,app,event";
    // Columns cpu and mem make the header read "timestamp,app,event,cpu,mem".
    for (const std::string& column : log_columns)
        text += "," + column;
    text += ")\n  --interval SECONDS     logging sample interval (default 5, must be > 0)\n";
    return text;
}

// Returns 2, the outcome for a refused command line, so a caller can pass it straight on.
int usage_error(const std::string& message)
{
    std::string usage = format_usage(usage_context.app_name, usage_context.app_options_text, usage_context.log_columns);
    std::fprintf(stderr, "error: %s\n%s", message.c_str(), usage.c_str());
    return 2;
}

// Returns 0 to go on, 1 when the output asked for was printed, 2 after an error. out is filled
// along the way, so after 1 or 2 it may hold the options that came earlier.
int parse_common_options(int argc, char** argv, const std::string& app_name, const std::string& app_version,
                         const std::string& app_options_text, const std::vector<std::string>& app_option_names,
                         const std::vector<std::string>& log_columns, CommonOptions& out)
{
    usage_context = UsageContext{app_name, app_options_text, log_columns};
    Parse p{std::string(), 1, argc, argv, app_name, app_version, app_option_names, log_columns, out};
    for (; p.index < argc; ++p.index) {
        p.arg = argv[p.index];
        const Step step = parse_argument(p);
        // Leaves the loop without returning, so finish_parse still settles theme and render mode
        // for a --logic run.
        if (step == Step::Rest)
            break;
        if (step == Step::Served)
            return 1;
        if (step == Step::Refused)
            return 2;
    }
    return finish_parse(out);
}
