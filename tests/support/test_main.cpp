// Shared main of every test program: quiet engine log (captures still see each line).
#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::log::SetQuiet(std::getenv("TOVEX_TEST_LOG") == nullptr);
    return RUN_ALL_TESTS();
}
