#pragma once

#include <gtest/gtest.h>

#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/rounded_look.h"

// Widgets without a display: no context, so the empty style measures 8 pixels a byte.
template <class W>
W make_widget(int x, int y, int width, int height)
{
    return W(nullptr, 0, 0, nullptr, nullptr, x, y, width, height);
}

// Each test starts in the classic look without a theme.
class PureWidgetTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        current_theme = nullptr;
        rounded_look = RoundedLook{};
        unsetenv("QUILLON_ROUNDED");
    }
    static void rounded_on() { rounded_look.enabled = true; }
};
