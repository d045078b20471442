#pragma once

// Drains and dispatches X events, ticks after each idle second while live; returns
// when the window manager closes the window.
void run_event_loop();
