#include <gtest/gtest.h>

#include "tests/harness/xvfb.h"

// Test binaries for a 16-bit screen run against their own 16-bit Xvfb.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    register_xvfb_environment(1920, 1080, 16);
    return RUN_ALL_TESTS();
}
