// The meminfo reader against a small independent statement of its rules.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/meminfo_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "%63[^:]: %ld" on a line's first 255 bytes, read as a C string: a key of 1
// to 63 bytes before the first colon, white space, an optional sign and at
// least one digit; a value beyond a signed 64-bit integer reads as 0.
bool reference_line(const std::string& piece, std::string& key, std::string& value)
{
    const std::string text(piece.c_str());
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 63)
        return false;
    size_t at = colon + 1;
    while (at < text.size() && is_space(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits)
        return false;
    // The magnitude without leading zeros, compared with 2^63 - 1 (or 2^63 when negative).
    std::string magnitude = text.substr(digits, at - digits);
    magnitude.erase(0, std::min(magnitude.find_first_not_of('0'), magnitude.size() - 1));
    const std::string limit = negative ? "9223372036854775808" : "9223372036854775807";
    const bool fits = magnitude.size() < limit.size() || (magnitude.size() == limit.size() && magnitude <= limit);
    value = !fits ? "0" : (negative && magnitude != "0" ? "-" : "") + magnitude;
    key = text.substr(0, colon);
    return true;
}

std::vector<std::string> reference_read(const std::string& data)
{
    const char* const keys[] = {"MemAvailable", "MemFree", "SwapFree"};
    std::vector<std::string> values{"0", "0", "0"};
    size_t start = 0;
    while (start < data.size()) {
        const size_t eol = data.find('\n', start);
        const size_t end = eol == std::string::npos ? data.size() : eol + 1;
        std::string key;
        std::string value;
        if (reference_line(data.substr(start, std::min<size_t>(end - start, 255)), key, value))
            for (int i = 0; i < 3; ++i)
                if (key == keys[i])
                    values[static_cast<size_t>(i)] = value;
        start = end;
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size);
    const std::vector<std::string> got = read_meminfo_file(file.path());
    const std::vector<std::string> want = reference_read(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(got == want);
    return 0;
}
