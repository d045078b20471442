#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Theme;

// The options every application of the family shares.
struct CommonOptions {
    const Theme* theme = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool fullscreen = false;
    std::string screenshot_path;
    int32_t verbosity = 0;
    std::string log_path;
    double interval_s = 5.0;
    std::string render_mode_name;
    bool prerender = false;
    std::vector<std::string> app_args;
};

extern CommonOptions common_options;

// 0 = go on; 1 = help, version or theme list printed (exit 0); 2 = usage error printed (exit 2).
int parse_common_options(int argc, char** argv, const std::string& app_name, const std::string& app_version,
                         const std::string& app_options_text, const std::vector<std::string>& app_option_names,
                         const std::vector<std::string>& log_columns, CommonOptions& out);

std::string format_usage(const std::string& app_name, const std::string& app_options_text,
                         const std::vector<std::string>& log_columns);

// Prints "error: <message>" and the usage text of the application being parsed; returns 2.
int usage_error(const std::string& message);

// The value of an option: after its first "=", else the next argument (index advances).
bool take_option_value(const std::string& arg, int& index, int argc, char** argv, std::string& value);
