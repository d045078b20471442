#pragma once

// Draws a frame of the main window; nothing before the window exists. Only
// the damage is drawn again: the drawn extents, old and new, of the widgets
// whose fingerprint changed; unless the frame shortcuts are off, and then
// every widget is.
void render_all();

// The next frame draws everything, composing every shaded box anew: after a
// size change.
void invalidate_frame();

// Part of the window was exposed and no back buffer repaired it: the next
// frame draws every widget again, keeping the composites it can.
void frame_exposed();
