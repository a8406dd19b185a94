// The helpers the other tests stand on: a temporary folder that is the test's own and goes
// with everything in it, and frame loops that stop when they should.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::FrameCount;
using test_support::GameSeconds;
using test_support::RunUntil;
using test_support::TemporaryFolder;

TEST(TemporaryFolderTest, EachIsNewAndGoesWithAllItHolds) {
  // Declared outside the block because both folders are removed at its closing brace, and the path
  // must outlive them to be checked.
  fs::path kept;
  {
    const TemporaryFolder first("quarrowen-support");
    // The same prefix on purpose: only the random suffix can make the two paths differ.
    const TemporaryFolder second("quarrowen-support");
    ASSERT_TRUE(fs::is_directory(first.Path()));
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(first.Path().parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(first.Path().filename().string().starts_with("quarrowen-support-"));
    EXPECT_TRUE(fs::is_empty(first.Path()));
    fs::create_directories(first / "a" / "b");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // removal, which has to be recursive to clear it.
    std::ofstream(first / "a" / "b" / "file.txt") << "text";
    EXPECT_EQ(first / "a", first.Path() / "a");
    kept = first.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(RunUntilTest, StopsOnTheFrameItHoldsOrWhenTheLimitPasses) {
  engine::Engine engine;
  const engine::Time& time = engine.GetTime();
  const auto frames = [&] { return time.FrameCount(); };

  // The limit allows about 50 frames, so the condition ends this run, not the clock.
  EXPECT_TRUE(RunUntil(
      engine, 0.02f, [&] { return frames() == 7; }, GameSeconds{1.0f}));
  EXPECT_EQ(frames(), 7u) << "no frame after it held";
  EXPECT_TRUE(RunUntil(
      engine, 0.02f, [] { return true; }, FrameCount{5}));
  EXPECT_EQ(frames(), 7u) << "holding already runs no frame";

  const double start = time.NowPrecise();
  EXPECT_FALSE(RunUntil(
      engine, 0.02f, [] { return false; }, GameSeconds{0.5f}));
  // 0.5 s takes about 25 frames of 0.02 s; the tolerance leaves room for one frame more or less
  // from rounding.
  EXPECT_NEAR(time.NowPrecise() - start, 0.5, 0.021);

  // Counted afresh, since the timed run's exact number of frames is not fixed.
  const auto before = frames();
  EXPECT_FALSE(RunUntil(
      engine, 0.02f, [] { return false; }, FrameCount{30}));
  EXPECT_EQ(frames() - before, 30u);
  // `done` is asked once more after the last frame.
  EXPECT_TRUE(RunUntil(
      engine, 0.02f, [&] { return frames() == before + 33u; }, FrameCount{3}));
}

TEST(RunUntilTest, AFrozenClockEndsTheWaitInsteadOfHangingIt) {
  engine::Engine engine;
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  EXPECT_FALSE(RunUntil(
      engine, 0.02f, [] { return false; }, GameSeconds{1.0f}));
  // With a game frame of 0.02 s, the cap is 10 * 1.0 / 0.02 + 1 = 501 frames.
  EXPECT_LE(engine.GetTime().FrameCount(), 501u);
}

}  // namespace
