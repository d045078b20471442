// The meminfo reader: three decimal texts, never a crash, whatever the file.
#include <cstdio>
#include <cstdlib>

#include "app/meminfo_reader.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size);
    const std::vector<std::string> values = read_meminfo_file(file.path());
    FUZZ_CHECK(values.size() == 3);
    for (const std::string& v : values) {
        FUZZ_CHECK(!v.empty());
        for (size_t i = 0; i < v.size(); ++i)
            FUZZ_CHECK((v[i] >= '0' && v[i] <= '9') || (i == 0 && v[i] == '-' && v.size() > 1));
    }
    return 0;
}
