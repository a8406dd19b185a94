// A steady frame of free-mode driving makes no heap allocation: the whole gameplay scene on
// the shipped city, the autoplay driver at the wheel, the console at its default level.
// Counted through the global allocation functions, which this test program replaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/ShippedCityFixture.h"
#include "game/state/GameMode.h"
#include "game/state/SharedGlobalVariables.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStartLimitSeconds = 120.0f;
// A whole free trip (drive, stop, boarding, "GO", drive, drop) is over well within this, s.
constexpr float kTripLimitSeconds = 600.0f;
// Once the first trip is under way, the bus gathers speed for this long, s.
constexpr float kSettleSeconds = 3.0f;
// The measured stretch: five seconds of driving, long enough for the route's redraw (every
// 2 s) and its guidance to come round twice.
constexpr int kMeasuredFrames = 300;

bool Happened(const game::AutoplayDriver& driver, game::AutoplayEvent::Kind kind) {
  return std::any_of(driver.Events().begin(), driver.Events().end(),
                     [kind](const game::AutoplayEvent& event) { return event.kind == kind; });
}

int Count(const game::AutoplayDriver& driver, game::AutoplayEvent::Kind kind) {
  return static_cast<int>(
      std::count_if(driver.Events().begin(), driver.Events().end(),
                    [kind](const game::AutoplayEvent& event) { return event.kind == kind; }));
}

class SteadyFrameTest : public scenes_test::ShippedCityFixture {
 protected:
  // Free mode on the shipped city with the driver at the wheel, played until `kind`.
  game::AutoplayDriver& PlayUntil(game::AutoplayEvent::Kind kind,
                                  float limit = kStartLimitSeconds) {
    game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::FreeMode);
    game::SharedGlobalVariables::Instance().LevelNo(0);
    engine::Random::Seed(1);
    game::GameplaySceneBuilder::Build(scene());
    game::AutoplayDriver& driver = game::AutoplayDriver::Add(scene());
    while (!Happened(driver, kind) && !driver.Finished() && engine.GetTime().Now() < limit) {
      engine.RunFrame(kFrame);
    }
    EXPECT_TRUE(Happened(driver, kind)) << "the driver got no further";
    return driver;
  }
};

TEST_F(SteadyFrameTest, FreeModeDrivingAllocatesNothing) {
  ASSERT_EQ(engine::Console::Level(), engine::LogLevel::Info);
  game::AutoplayDriver& driver = PlayUntil(game::AutoplayEvent::Kind::TripStarted);
  ASSERT_TRUE(Happened(driver, game::AutoplayEvent::Kind::TripStarted));
  engine.RunFor(kSettleSeconds, kFrame);

  const std::size_t events = driver.Events().size();
  const std::uint64_t before = test_support::AllocationCount();
  for (int i = 0; i < kMeasuredFrames; ++i) engine.RunFrame(kFrame);
  const std::uint64_t allocations = test_support::AllocationCount() - before;
  ASSERT_EQ(driver.Events().size(), events)
      << "the bus did more than drive: " << driver.Events().back().text;
  EXPECT_EQ(allocations, 0u) << "in " << kMeasuredFrames << " frames";
}

}  // namespace

namespace {

// A stop runs lines every frame and every physics step (the stay slider, the bay's arrival
// reports, the brake): at the default level none of them is kept.
TEST_F(SteadyFrameTest, AStopKeepsNoPerFrameLinesAtTheDefaultLevel) {
  engine::Console::Clear();
  PlayUntil(game::AutoplayEvent::Kind::PassengersBoarded);
  for (const char* line :
       {"Running Slider", "OnBusArrived :PlateformLocationType", "StopingFromRunning"}) {
    EXPECT_FALSE(engine::Console::Contains(line)) << line;
  }
}

}  // namespace

namespace {

// Once one trip has been played, the next whole trip makes no heap allocation: its
// passengers come back from those retired after the first, its routines reuse the frames
// of earlier ones, and its messages, route and markers reuse their storage. Off until the
// last per-trip allocations are gone.
TEST_F(SteadyFrameTest, DISABLED_AWholeFreeTripAllocatesNothingAfterTheFirst) {
  using Kind = game::AutoplayEvent::Kind;
  game::AutoplayDriver& driver = PlayUntil(Kind::TripDelivered, kTripLimitSeconds);
  ASSERT_EQ(Count(driver, Kind::TripDelivered), 1);

  const std::uint64_t before = test_support::AllocationCount();
  const float started = engine.GetTime().Now();
  while (Count(driver, Kind::TripDelivered) < 2 && !driver.Finished() &&
         engine.GetTime().Now() - started < kTripLimitSeconds) {
    engine.RunFrame(kFrame);
  }
  const std::uint64_t allocations = test_support::AllocationCount() - before;
  ASSERT_EQ(Count(driver, Kind::TripDelivered), 2) << "the second trip was not delivered";
  EXPECT_EQ(allocations, 0u) << "over a trip of " << engine.GetTime().Now() - started << " s";
}

}  // namespace
