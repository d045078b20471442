#pragma once

#include "toolkit/render/style.h"

// The one style context of the main window.
extern UiContext ui_context;

// Registers the "default" and "dark" styles and makes "default" current.
void register_styles(UiContext& ui);
