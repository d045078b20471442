#include <gtest/gtest.h>

#include "tests/harness/xvfb.h"

// Test binaries that talk to an X server run against their own Xvfb.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    register_xvfb_environment();
    return RUN_ALL_TESTS();
}
