// --geometry against its rule: "%dx%d" exactly (white space and a sign allowed
// before each number, nothing after), 200x150..7680x4320.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"
#include "toolkit/frame/common_options.h"

namespace {

// A fixed set, so neither the locale nor a negative char matters.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One number; saturates far outside the accepted range.
bool reference_int(const char*& p, long& value)
{
    while (is_space(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    // Past 100000000 further digits are read but no longer added, so value stays at or below
    // 1000000009 and fits a 32-bit long.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value > 100000000 ? value : value * 10 + (*p - '0');
    value = negative ? -value : value;
    return true;
}

bool reference_geometry(const char* p, long& w, long& h)
{
    // Stops at the first mismatch, so p never runs past the terminator: "300x200" passes, "300x200
    // " does not.
    if (!reference_int(p, w) || *p++ != 'x' || !reference_int(p, h) || *p != '\0')
        return false;
    return w >= 200 && w <= 7680 && h >= 150 && h <= 4320;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string value(reinterpret_cast<const char*>(data), size);
    std::string option = "--geometry";
    std::vector<char*> argv{option.data(), option.data(), value.data(), nullptr};
    std::string program = "faultwatch";
    // Replaces the placeholder in the first slot with the program name.
    argv[0] = program.data();
    CommonOptions out;
    const int rc = parse_common_options(3, argv.data(), "faultwatch", "1.0.0", "app options: none", {}, {}, out);
    long w = 0;
    long h = 0;
    // c_str() ends at the first NUL, just as the parser's argument does, so both judge the same
    // text.
    const bool accepted = reference_geometry(value.c_str(), w, h);
    FUZZ_CHECK((rc == 0) == accepted);
    if (accepted) {
        FUZZ_CHECK(out.width == w);
        FUZZ_CHECK(out.height == h);
    }
    return 0;
}
