// The report's number formatting on any doubles (NaN, infinities, huge and
// tiny values): fixed buffers never overflow, levels stay in range.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/report.h"
#include "app/sample_history.h"
#include "tests/fuzz/fuzz_input.h"
#include "toolkit/widgets/graph_scale.h"

// Builds a history from the input, formatting each sample as it is added, then formats the whole
// table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SampleHistory history;
    // Seven doubles, 56 bytes, make one sample; a shorter tail is ignored and 64 samples are the
    // limit.
    for (size_t at = 0; at + 7 * sizeof(double) <= size && history.count < 64; at += 7 * sizeof(double)) {
        double v[7];
        // Copied because data need not be aligned for double.
        std::memcpy(v, data + at, sizeof v);
        ReclaimRates rates;
        for (int i = 0; i < reclaim_counter_count; ++i)
            rates[i] = v[i + 1];
        const ReclaimSample& s = append_sample(history, rates, v[0]);
        FUZZ_CHECK(!status_text(s).empty());
        print_sample_line(s);
        FUZZ_CHECK(!format_number(v[0]).empty());
        const int level = sparkline_level(v[1], v[2], v[3]);
        FUZZ_CHECK(level >= 0 && level <= 7);
    }
    // Inputs under 56 bytes give no sample, so there is nothing to tabulate.
    if (history.count == 0)
        return 0;
    for (size_t k = 0; k < history.rows.size(); ++k)
        FUZZ_CHECK(table_row(history, k).size() == 9);
    FUZZ_CHECK(!footer_text(history, true).empty());
    const std::string cell = table_sparkline(history, 0, history.rows.size() - 1);
    // One character for each row.
    FUZZ_CHECK(cell.size() == history.rows.size());
    return 0;
}
