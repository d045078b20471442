#pragma once

// Draws one complete frame of the main window; nothing before the window exists.
void render_all();
