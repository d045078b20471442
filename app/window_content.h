#pragma once

// The window's content: fills the style context from the window's record,
// registers the styles, creates the widgets and wires the buttons.
void build_main_window();

// What the four buttons do: Refresh starts a live watch, Stop stops it, Show
// example data and Run selftest run theirs.
void wire_app_buttons();
