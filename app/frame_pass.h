#pragma once

// Draws a frame of the main window; nothing before the window exists. Only
// the damage is drawn again: the drawn extents, old and new, of the widgets
// whose fingerprint changed; unless the frame shortcuts are off, and then
// every widget is.
void render_all();

// Part of the window was exposed and no back buffer repaired it. When frames
// draw straight onto the window, the rectangle joins the next frame's damage
// (a widget meeting it draws there whole, kept composites are copied there);
// when the buffer does not hold the last frame, the next frame is whole.
void frame_exposed(int x, int y, int width, int height);
