#include "toolkit/frame/common_options.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
UsageContext usage_context;

bool starts_with(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool is_option(const std::string& arg, const char* name)
{
    return arg == name || starts_with(arg, (std::string(name) + "=").c_str());
}

// One "%d" conversion: white space, sign, digits; false when there are no digits.
bool scan_int(const char*& p, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(p, &end, 10);
    if (end == p)
        return false;
    p = end;
    return true;
}

// Exactly two conversions of "%dx%d%c": two integers around a lowercase x, nothing after.
bool scan_geometry(const std::string& value, long& width, long& height)
{
    const char* p = value.c_str();
    if (!scan_int(p, width) || *p != 'x')
        return false;
    ++p;
    return scan_int(p, height) && *p == '\0';
}

int set_geometry(const std::string& value, CommonOptions& out)
{
    long width = 0;
    long height = 0;
    if (!scan_geometry(value, width, height) || width < 200 || width > 7680 || height < 150 || height > 4320)
        return usage_error("invalid --geometry '" + value + "' (want WxH, 200x150..7680x4320)");
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    return 0;
}

int set_interval(const std::string& value, CommonOptions& out)
{
    char* end = nullptr;
    double seconds = std::strtod(value.c_str(), &end);
    if (*end != '\0' || !(seconds > 0))
        return usage_error("invalid --interval '" + value + "' (must be a number > 0)");
    out.interval_s = seconds;
    return 0;
}

bool known_render_mode(const std::string& name)
{
    return name == "immediate" || name == "dirty" || name == "retained" || name == "prerender";
}

bool app_accepts(const std::vector<std::string>& names, const std::string& arg)
{
    for (const std::string& name : names) {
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
    out.theme = theme;
    if (!theme) {
        std::fprintf(stderr, "error: unknown theme '%s'\n", name.c_str());
        print_theme_list(stderr);
        return false;
    }
    current_theme = theme;
    return true;
}

// Row 4 of the argument table; -1 means the argument was handled and parsing goes on.
int parse_theme_option(const std::string& arg, int& index, int argc, char** argv, CommonOptions& out)
{
    std::string name;
    if (arg == "--theme") {
        if (index + 1 >= argc || starts_with(argv[index + 1], "--")) {
            print_theme_list(stdout);
            return 1;
        }
        name = argv[++index];
    } else {
        name = arg.substr(std::strlen("--theme="));
    }
    return choose_theme(name, out) ? -1 : 2;
}

// An option whose value must be present and non-empty.
int take_required_value(const std::string& arg, int& index, int argc, char** argv, const char* needs,
                        std::string& value)
{
    if (!take_option_value(arg, index, argc, argv, value) || value.empty())
        return usage_error(needs);
    return -1;
}

// One argument; -1 to go on, -2 after --logic, else the outcome.
int parse_argument(int& index, int argc, char** argv, const std::vector<std::string>& app_option_names,
                   const std::vector<std::string>& log_columns, const std::string& app_name,
                   const std::string& app_version, CommonOptions& out)
{
    const std::string arg = argv[index];
    std::string value;
    if (arg == "--logic") {
        for (int i = index; i < argc; ++i)
            out.app_args.push_back(argv[i]);
        return -2;
    }
    if (arg == "--help" || arg == "-h") {
        std::fputs(format_usage(app_name, usage_context.app_options_text, log_columns).c_str(), stdout);
        return 1;
    }
    if (arg == "--version") {
        std::printf("%s %s\n", app_name.c_str(), app_version.c_str());
        return 1;
    }
    if (is_option(arg, "--theme"))
        return parse_theme_option(arg, index, argc, argv, out);
    if (is_option(arg, "--geometry")) {
        if (!take_option_value(arg, index, argc, argv, value))
            return usage_error("--geometry needs WxH");
        int rc = set_geometry(value, out);
        return rc ? rc : -1;
    }
    if (arg == "--fullscreen") {
        out.fullscreen = true;
        return -1;
    }
    if (is_option(arg, "--screenshot")) {
        int rc = take_required_value(arg, index, argc, argv, "--screenshot needs a file", value);
        if (rc < 0)
            out.screenshot_path = value;
        return rc;
    }
    if (arg == "--verbose" || arg == "--quiet") {
        out.verbosity = arg == "--verbose" ? 1 : -1;
        return -1;
    }
    if (is_option(arg, "--logging")) {
        if (log_columns.empty())
            return usage_error("--logging not supported by this app");
        int rc = take_required_value(arg, index, argc, argv, "--logging needs a file", value);
        if (rc < 0)
            out.log_path = value;
        return rc;
    }
    if (is_option(arg, "--interval")) {
        if (log_columns.empty())
            return usage_error("--interval not supported by this app (logging is N/A, see README)");
        if (!take_option_value(arg, index, argc, argv, value))
            return usage_error("--interval needs seconds");
        int rc = set_interval(value, out);
        return rc ? rc : -1;
    }
    if (arg == "--prerender") {
        out.prerender = true;
        return -1;
    }
    if (is_option(arg, "--render-mode")) {
        int rc = take_required_value(arg, index, argc, argv, "--render-mode needs immediate|dirty|retained", value);
        if (rc >= 0)
            return rc;
        if (!known_render_mode(value))
            return usage_error("invalid --render-mode '" + value + "' (want immediate|dirty|retained)");
        out.render_mode_name = value;
        return -1;
    }
    if (starts_with(arg, "--") && !app_accepts(app_option_names, arg))
        return usage_error("unknown option " + arg);
    out.app_args.push_back(arg);
    return -1;
}

void settle_render_mode(const CommonOptions& out)
{
    if (out.render_mode_name.empty() && !out.prerender)
        return;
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

int finish_parse(CommonOptions& out)
{
    const char* env_theme = std::getenv("QUILLON_THEME");
    if (!out.theme && env_theme && *env_theme && !choose_theme(env_theme, out))
        return 2;
    settle_render_mode(out);
    apply_rounded_look(out.theme);
    return 0;
}

} // namespace

bool take_option_value(const std::string& arg, int& index, int argc, char** argv, std::string& value)
{
    std::string::size_type eq = arg.find('=');
    if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        return true;
    }
    if (index + 1 < argc) {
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
    text +=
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
        "  --prerender            retained + warm caches on first frame\n";
    if (log_columns.empty()) {
        text += "  --logging/--interval   not supported by this app: one-shot file/content\n"
                "operation, no sampled state (see README)\n";
        return text;
    }
    text += "  --logging FILE.csv     CSV log (append; header timestamp,app,event";
    for (const std::string& column : log_columns)
        text += "," + column;
    text += ")\n  --interval SECONDS     logging sample interval (default 5, must be > 0)\n";
    return text;
}

int usage_error(const std::string& message)
{
    std::string usage = format_usage(usage_context.app_name, usage_context.app_options_text,
                                     usage_context.log_columns);
    std::fprintf(stderr, "error: %s\n%s", message.c_str(), usage.c_str());
    return 2;
}

int parse_common_options(int argc, char** argv, const std::string& app_name, const std::string& app_version,
                         const std::string& app_options_text, const std::vector<std::string>& app_option_names,
                         const std::vector<std::string>& log_columns, CommonOptions& out)
{
    usage_context = UsageContext{app_name, app_options_text, log_columns};
    for (int index = 1; index < argc; ++index) {
        int rc = parse_argument(index, argc, argv, app_option_names, log_columns, app_name, app_version, out);
        if (rc == -2)
            break;
        if (rc >= 0)
            return rc;
    }
    return finish_parse(out);
}
