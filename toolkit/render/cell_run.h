#pragma once

#include <cstddef>

// Cells first to end - 1 of a table's k-th drawn row, next to each other: what
// a frame draws alone when only those texts changed.
struct CellRun {
    int k = 0;
    size_t first = 0;
    size_t end = 0;
};

// Drawn rows from..from + count - 1 of a table, copied on the server onto
// rows to..to + count - 1, where they show the same texts.
struct RowCopy {
    int from = 0;
    int to = 0;
    int count = 0;
};
