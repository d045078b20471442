/*
 * Builds the expected output from a shared header line, literal rows and sparklines, so that a
 * test can compare whole strings. The glyphs come from blocks(), which example_output() calls once
 * for each of its two series.
 */
#pragma once

#include <initializer_list>
#include <string>

// Texts the program prints, as the tests expect them byte for byte.

inline const std::string header_line =
    "   t(s)    pgfault/s   pgmajflt/s   scan_ksw/s   scan_dir/s  steal_ksw/s  steal_dir/s\n";

// The block glyphs of the standard-output sparkline, by level.
inline std::string blocks(std::initializer_list<int> levels)
{
    // The level is used directly as an index, so it must be from 0 to 7.
    static const char* const glyphs[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                         "\u2585", "\u2586", "\u2587", "\u2588"};
    std::string s;
    for (int level : levels)
        s += glyphs[level];
    return s;
}

// Everything Show example data prints.
inline std::string example_output()
{
    // The summary follows from the rows. Scan adds scan_ksw and scan_dir: 1200 + 200 gives the
    // maximum of 1400, and 2550 over 8 samples gives 318.8. The major faults add up to 108, or
    // 13.5 per sample. The levels fit value / max * 7, rounded: 32 of 48 is 4.67, so level 5.
    return header_line +
           "    1.0       1200.0          0.0          0.0          0.0          0.0          0.0\n"
           "    2.0       1500.0          4.0          0.0          0.0          0.0          0.0\n"
           "    3.0       1100.0          0.0          0.0          0.0          0.0          0.0\n"
           "    4.0       2400.0         32.0        500.0         80.0        480.0         75.0\n"
           "    5.0       3200.0         48.0       1200.0        200.0       1150.0        190.0\n"
           "    6.0       1800.0         16.0        400.0         60.0        380.0         55.0\n"
           "    7.0       1400.0          6.0        100.0         10.0         95.0          8.0\n"
           "    8.0       1300.0          2.0          0.0          0.0          0.0          0.0\n" +
           "pgmajflt   " + blocks({0, 1, 0, 5, 7, 2, 1, 0}) + "  min 0.0  max 48.0 /s\n" + "pgscan     " +
           blocks({0, 0, 0, 3, 7, 2, 1, 0}) + "  min 0.0  max 1400.0 /s\n" +
           "mean major faults 13.5/s, mean scan 318.8/s over 8 samples\n"
           "note: sustained major faults \u2014 the system is reading heavily from disk\n"
           "example: ok (8 samples, synthetic reclaim sequence)\n";
}
