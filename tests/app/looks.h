#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/render/render_mode.h"

// A theme (nullptr for the classic look) in a render mode: a parameter of the
// tests that compare frames with the reference frames.
struct Look {
    const char* theme;
    RenderMode mode;
};

// "classic_immediate", "github_light_retained" and so on: a test name's suffix.
inline std::string look_name(const testing::TestParamInfo<Look>& param_info)
{
    static const char* const modes[] = {"immediate", "dirty", "retained"};
    std::string name = param_info.param.theme ? param_info.param.theme : "classic";
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name + "_" + modes[static_cast<int>(param_info.param.mode)];
}

// The classic look and two themes, each in the three render modes.
inline const std::vector<Look>& every_look()
{
    static const std::vector<Look> looks = {
        {nullptr, RenderMode::Immediate},
        {nullptr, RenderMode::Dirty},
        {nullptr, RenderMode::Retained},
        {"nord", RenderMode::Immediate},
        {"nord", RenderMode::Dirty},
        {"nord", RenderMode::Retained},
        {"github-light", RenderMode::Immediate},
        {"github-light", RenderMode::Dirty},
        {"github-light", RenderMode::Retained},
    };
    return looks;
}
