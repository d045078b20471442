#pragma once

#include "toolkit/render/painted_plan.h"

// Each block the plan is to send as an image, drawn instead by the plan's
// spread lines where they give its pixels and by images of the rest, when
// that sends fewer bytes; such a block is kept as a tile all the same,
// copied from where it was drawn once the plan has been sent.
void refine_puts(const PlanReader& in, PaintPlan& plan);
