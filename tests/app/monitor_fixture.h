#pragma once

#include <gtest/gtest.h>

#include "app/app_widgets.h"
#include "app/monitor_state.h"
#include "app/sample_history.h"
#include "app/views.h"
#include "app/window_content.h"
#include "tests/app/expected_output.h"

// Frees the application's widgets; the program itself never does.
inline void delete_app_widgets()
{
    AppWidgets& w = app_widgets;
    for (Label* label : {w.header(), w.status(), w.cumulative(), w.top_label(), w.footer()})
        delete label;
    for (Button* button : {w.refresh(), w.stop(), w.example(), w.selftest()})
        delete button;
    delete w.graph();
    delete w.table();
    delete w.rows_entry();
    w = AppWidgets{};
}

// Widgets without a display: their contents are what the views produce.
inline void recreate_app_widgets()
{
    delete_app_widgets();
    create_app_widgets(nullptr, 0, 0, nullptr, nullptr);
    wire_app_buttons();
}

// Every test starts from the program's initial monitor state.
class MonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        clear_history();
        monitor_state = MonitorState{};
        recreate_app_widgets();
    }
    void TearDown() override { delete_app_widgets(); }
};

inline ReclaimRates rates_of(double a, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
    return ReclaimRates{{a, b, c, d, e, f}};
}
