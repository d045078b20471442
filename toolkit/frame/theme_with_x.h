#pragma once

// The theme catalogue for files that also include X headers. X.h defines
// Success as a macro (0), which would turn the slot ThemeSlot::Success into
// ThemeSlot::0; the macro is set aside while the catalogue is read, and
// restored for the X code after it.
#pragma push_macro("Success")
#undef Success
#include "toolkit/frame/theme.h"
#pragma pop_macro("Success")
