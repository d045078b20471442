// The counter reader against a small independent statement of its rules.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/vmstat_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One line's first 255 bytes, read as a C string: key, one space, optional
// white space, then decimal digits up to the first other byte; a sign or a
// value past 2^64-1 makes the line malformed.
int reference_line(const std::string& piece, uint64_t& value)
{
    const std::string text(piece.c_str());
    for (int i = 0; i < reclaim_counter_count; ++i) {
        const std::string key = std::string(reclaim_keys[i]) + " ";
        if (text.compare(0, key.size(), key) != 0)
            continue;
        size_t at = key.size();
        while (at < text.size() && is_space(text[at]))
            ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            return -1;
        value = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
            if (value > (UINT64_MAX - digit) / 10)
                return -1;
            value = value * 10 + digit;
        }
        return i;
    }
    return -1;
}

int reference_read(const std::string& data, ReclaimCounters& out)
{
    out = ReclaimCounters{};
    out.missing = 0x3f;
    int found = 0;
    size_t start = 0;
    while (start < data.size()) {
        size_t eol = data.find('\n', start);
        size_t end = eol == std::string::npos ? data.size() : eol + 1;
        std::string piece = data.substr(start, std::min<size_t>(end - start, 255));
        uint64_t value = 0;
        int i = reference_line(piece, value);
        if (i >= 0) {
            out[i] = value;
            out.missing &= ~(1u << i);
            ++found;
        }
        start = end;
    }
    return found ? 0 : -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size);
    ReclaimCounters got;
    ReclaimCounters want;
    const int rc = read_vmstat_file(file.path(), got);
    const int want_rc = reference_read(std::string(reinterpret_cast<const char*>(data), size), want);
    FUZZ_CHECK(rc == want_rc);
    FUZZ_CHECK(got.missing == want.missing);
    for (int i = 0; i < reclaim_counter_count; ++i)
        FUZZ_CHECK(got[i] == want[i]);
    return 0;
}
