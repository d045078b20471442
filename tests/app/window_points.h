#pragma once

// Window coordinates inside the widgets of the program's default layout: the
// button row's centre line and a point inside each button.
constexpr int button_y = 562;
constexpr int refresh_x = 200;
constexpr int stop_x = 300;
constexpr int example_x = 440;
constexpr int selftest_x = 622;
