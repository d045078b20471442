#pragma once

// The shortcuts a frame takes where the pixels it skips are known to be the
// same: drawing only its damage (what the widgets whose inputs changed drew
// and draw), copying composed shaded boxes kept on the server instead of
// reading back and composing again, copying only the damage from the back
// buffer, and taking the window's size from its ConfigureNotify events. On by
// default; tests switch it off in their own process to draw the reference
// frames. Nothing else changes it.
extern bool frame_shortcuts;
