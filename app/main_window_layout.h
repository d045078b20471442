#pragma once

#include "toolkit/render/style.h"

// The one style context of the main window.
extern UiContext ui_context;

// Fills the context, registers the "default" and "dark" styles and creates the widgets.
void build_main_window();
