#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  // The console stays quiet in tests; each test can still read what was logged.
  engine::Console::EchoToStderr(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
