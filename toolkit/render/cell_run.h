#pragma once

#include <cstddef>

// Cells first to end - 1 of a table's k-th drawn row, next to each other: what
// a frame draws alone when only those texts changed.
struct CellRun {
    int k = 0;
    size_t first = 0;
    size_t end = 0;
};
