/*
 * Turns samples and counters into text, both lines for standard output and strings for the
 * window's labels, table and graph. Nothing is kept between calls: most functions work on the
 * sample or history passed in, while print_summary reads sample_history itself. Table cells and
 * printed sparklines share one scale, sparkline_level, stretched between the lowest and highest
 * value of the series at hand, so glyphs of two different series cannot be compared.
 */
#include "app/report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "toolkit/frame/standard_output.h"

namespace {

constexpr size_t graph_points = 120;
constexpr size_t spark_window = 16;
const char table_glyphs[] = ".:-=+*#@";
// Each glyph takes three bytes in UTF-8, so level n starts at byte 3 * n.
const char* const block_glyphs = "\u2581\u2582\u2583\u2584\u2585\u2586\u2587\u2588";

// Needs at least one value, since values[0] is read before the loop; callers rule out an empty
// series.
void min_max(const double* values, size_t count, double& lo, double& hi)
{
    lo = hi = values[0];
    for (size_t i = 1; i < count; ++i) {
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
    }
}

std::string formatted(const char* format, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

} // namespace

int sparkline_level(double v, double lo, double hi)
{
    // Written as a negation so that a NaN range ends here too, along with a flat series, and
    // nothing is divided by zero.
    if (!(hi - lo > 0))
        return 0;
    // Adding 0.5 rounds to the nearest level: between 0 and 70, a value of 34 gives 3.9 and level
    // 3, while 35 gives 4.0 and level 4.
    double level = (v - lo) / (hi - lo) * 7 + 0.5;
    // Both bounds are tested before the cast, as converting a NaN or an out-of-range double to int
    // is undefined.
    if (!(level >= 0))
        return 0;
    return level >= 7 ? 7 : static_cast<int>(level);
}

std::string table_sparkline(const SampleHistory& history, size_t first, size_t last)
{
    // Here last is included, but major_rates stops before its end, hence the + 1.
    const std::vector<double> rates = major_rates(history, first, last + 1);
    double lo = 0;
    double hi = 0;
    min_max(rates.data(), rates.size(), lo, hi);
    std::string cell;
    for (double rate : rates)
        cell += table_glyphs[sparkline_level(rate, lo, hi)];
    return cell;
}

void print_header_line()
{
    std::printf("%7s %12s %12s %12s %12s %12s %12s\n", "t(s)", "pgfault/s", "pgmajflt/s", "scan_ksw/s", "scan_dir/s",
                "steal_ksw/s", "steal_dir/s");
    flush_standard_output();
}

void print_sample_line(const ReclaimSample& s)
{
    std::printf("%7.1f %12.1f %12.1f %12.1f %12.1f %12.1f %12.1f\n", s.elapsed, s.rates[0], s.rates[1], s.rates[2],
                s.rates[3], s.rates[4], s.rates[5]);
    flush_standard_output();
}

// Does not flush; print_summary does so once after all its lines.
void print_sparkline(const double* values, int count, const char* name)
{
    std::printf("%-10s ", name);
    if (count <= 0) {
        std::printf("(no samples)\n");
        return;
    }
    double lo = 0;
    double hi = 0;
    min_max(values, static_cast<size_t>(count), lo, hi);
    for (int i = 0; i < count; ++i)
        std::printf("%.3s", block_glyphs + 3 * sparkline_level(values[i], lo, hi));
    std::printf("  min %.1f  max %.1f /s\n", lo, hi);
}

void print_summary()
{
    const SampleHistory& h = sample_history;
    long n = static_cast<long>(h.rows.size());
    if (n <= 0)
        return;
    // The temporary vector lives until the end of the full expression, so data() stays valid
    // during the call.
    print_sparkline(major_rates(h, 0, h.rows.size()).data(), static_cast<int>(n), "pgmajflt");
    print_sparkline(scan_rates(h, 0, h.rows.size()).data(), static_cast<int>(n), "pgscan");
    double major = mean_major(h);
    std::printf("mean major faults %.1f/s, mean scan %.1f/s over %ld samples\n", major, mean_scan(h), n);
    if (major > 10.0)
        std::printf("note: sustained major faults \u2014 the system is reading heavily from disk\n");
    flush_standard_output();
}

std::string status_text(const ReclaimSample& s)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "sample %ld: pgfault %.1f/s major %.1f/s scan %.1f/s", static_cast<long>(s.seq),
                  s.rates[0], s.rates[1], s.rates[2] + s.rates[3]);
    return buf;
}

std::string footer_text(const SampleHistory& history, bool live_source)
{
    if (history.count == 0)
        return "(no samples yet)";
    char buf[1024];
    std::snprintf(buf, sizeof buf, "%s: %ld samples; mean major %.1f/s; mean scan %.1f/s",
                  live_source ? "live" : "mock", static_cast<long>(history.count), mean_major(history),
                  mean_scan(history));
    return buf;
}

std::string cumulative_text(const MonitorState& state)
{
    if (!state.have_counters)
        return "cumulative: (no data yet)";
    char buf[256];
    std::snprintf(buf, sizeof buf, "cumulative: pgfault=%llu pgmajfault=%llu",
                  static_cast<unsigned long long>(state.latest[0]), static_cast<unsigned long long>(state.latest[1]));
    return buf;
}

int table_row_count(const std::string& entry_text)
{
    // Text without a leading number reads as 0 and so becomes 1; "250" becomes 100.
    long n = std::atol(entry_text.c_str());
    return static_cast<int>(std::clamp(n, 1L, 100L));
}

std::vector<std::string> table_row(const SampleHistory& history, size_t k)
{
    const ReclaimSample& s = history.rows[k];
    char seq[64];
    std::snprintf(seq, sizeof seq, "%ld", static_cast<long>(s.seq));
    std::vector<std::string> cells{seq, formatted("%.1f", s.elapsed)};
    for (int i = 0; i < reclaim_counter_count; ++i)
        cells.push_back(formatted("%.1f", s.rates[i]));
    // At most 16 rows ending at k: k = 20 covers rows 5 to 20, k = 3 covers 0 to 3. The test comes
    // first because the unsigned subtraction would wrap.
    size_t first = k >= spark_window - 1 ? k - (spark_window - 1) : 0;
    cells.push_back(table_sparkline(history, first, k));
    return cells;
}

std::vector<std::string> graph_x_labels(size_t n)
{
    size_t start = n < graph_points ? 0 : n - graph_points;
    std::vector<std::string> labels;
    // Labels carry the row's index in the whole history: with n = 125 the first slot is row 5 and
    // stays blank, and the sixth reads "10s".
    for (size_t j = 0; j < n && j < graph_points; ++j) {
        size_t i = start + j;
        labels.push_back(i % 10 == 0 ? std::to_string(i) + "s" : std::string());
    }
    return labels;
}

size_t graph_tail_start(const SampleHistory& history)
{
    // Must agree with the start in graph_x_labels, or labels and points drift apart; 125 rows give
    // 5 in both.
    return history.rows.size() - std::min(history.rows.size(), graph_points);
}
