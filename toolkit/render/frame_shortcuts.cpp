/*
 * Defines the one process-wide flag behind the frame shortcuts.
 */
#include "toolkit/render/frame_shortcuts.h"

bool frame_shortcuts = true;
