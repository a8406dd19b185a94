// The visual tests' main: a machine that cannot open a window with an OpenGL context skips
// every case, and then the whole run says so with the skip exit code instead of passing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// What ctest reads as skipped (the test's SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

}  // namespace

int main(int argc, char** argv) {
  engine::Console::EchoToStderr(false);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  // A run with failures stays failed; one where nothing ran is no pass.
  if (result == 0 && run.test_to_run_count() > 0 &&
      run.skipped_test_count() == run.test_to_run_count()) {
    return kSkipped;
  }
  return result;
}
