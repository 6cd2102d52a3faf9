// Test entry point shared by every test program: quiet logs unless asked for.
#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::Log::SetDebugEnabled(std::getenv("ZORVIK_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
