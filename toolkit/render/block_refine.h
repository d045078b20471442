#pragma once

#include "toolkit/render/painted_plan.h"

// Each block the plan is to send as an image or as fills, drawn instead by
// a kept tile like it, the plan's spread lines where they give its pixels
// and images of the rest, when that sends fewer bytes; a block that was to
// be an image is kept as a tile all the same, copied from where it was
// drawn once the plan has been sent. The other fill blocks go as fills.
void refine_blocks(const PlanReader& in, PaintPlan& plan);
