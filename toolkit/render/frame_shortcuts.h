#pragma once

// The shortcuts a frame takes where the pixels it skips are known to be the
// same: redrawing only the widgets whose inputs changed, copying composed
// shaded boxes kept on the server instead of reading back and composing again,
// copying only what changed into the back buffer, and taking the window's size
// from its ConfigureNotify events. On by default; tests switch it off in
// their own process to draw the reference frames. Nothing else changes it.
extern bool frame_shortcuts;
