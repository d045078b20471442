#pragma once

// Draws a frame of the main window; nothing before the window exists. Only the
// widgets whose drawing inputs changed are drawn again (with those whose
// shadows meet theirs), unless the frame shortcuts are off.
void render_all();

// The next frame draws everything, composing every shaded box anew: after an
// Expose that the back buffer cannot repair.
void invalidate_frame();
