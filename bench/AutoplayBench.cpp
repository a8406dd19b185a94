// Free-mode autoplay on the shipped map, headless, once the bus is under way: the autoplay
// driver presses "Play" and "GO" and drives trip after trip. Over one and four minutes of
// game time in 1/60 s frames it reports what a frame costs (the whole frame and its physics
// steps), how many game seconds pass per wall-clock second, and how many heap allocations a
// frame makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "bench/TemporaryStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/GameMode.h"
#include "game/state/SharedGlobalVariables.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
// Game time measured: a minute, and four minutes (a whole trip: pick-up, boarding, drop).
constexpr int kMinute = 60 * 60;
// Steady state starts this long after the first trip has started, s.
constexpr float kSettleSeconds = 3.0f;
// The first trip must have started by then, s of game time.
constexpr float kStartLimitSeconds = 120.0f;

bool TripStarted(const game::AutoplayDriver& driver) {
  const auto& events = driver.Events();
  return std::any_of(events.begin(), events.end(), [](const game::AutoplayEvent& event) {
    return event.kind == game::AutoplayEvent::Kind::TripStarted;
  });
}

// Free mode while it lives; the benchmarks after it find the mode and level as they were.
class FreeModeChosen {
 public:
  FreeModeChosen()
      : mode_(game::SharedGlobalVariables::Instance().GamePlayingMode()),
        level_(game::SharedGlobalVariables::Instance().LevelNo()) {
    game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::FreeMode);
    game::SharedGlobalVariables::Instance().LevelNo(0);
  }
  ~FreeModeChosen() {
    game::SharedGlobalVariables::Instance().GamePlayingMode(mode_);
    game::SharedGlobalVariables::Instance().LevelNo(level_);
  }
  FreeModeChosen(const FreeModeChosen&) = delete;
  FreeModeChosen& operator=(const FreeModeChosen&) = delete;

 private:
  game::GameMode mode_;
  int level_;
};

void AutoplayFreeMode(benchmark::State& state) {
  bench::TemporaryStore store;
  const FreeModeChosen freeMode;
  engine::Random::Seed(1);

  engine::Engine engine;
  engine::PhysicsWorld physics(engine);
  game::GameplaySceneBuilder::Build(engine.ActiveScene());
  game::AutoplayDriver& driver = game::AutoplayDriver::Add(engine.ActiveScene());
  driver.tripsGoal = 0;  // trip after trip until the benchmark stops

  while (!TripStarted(driver) && !driver.Finished() &&
         engine.GetTime().Now() < kStartLimitSeconds) {
    engine.RunFrame(kFrame);
  }
  if (!TripStarted(driver)) {
    state.SkipWithError("the first trip never started");
    engine.ActiveScene().Clear("", -1);
    return;
  }
  engine.RunFor(kSettleSeconds, kFrame);

  const int tripsBefore = driver.Trips();
  const double gameBefore = engine.GetTime().NowPrecise();
  const double physicsBefore = physics.StepSecondsTotal();
  const std::uint64_t allocationsBefore = test_support::AllocationCount();
  double slowest = 0.0;
  const Clock::time_point started = Clock::now();
  for (auto _ : state) {
    const Clock::time_point frameStarted = Clock::now();
    engine.RunFrame(kFrame);
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - frameStarted).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  const double frames = static_cast<double>(state.iterations());
  const double physicsSeconds = physics.StepSecondsTotal() - physicsBefore;

  state.counters["frame_us"] = wall / frames * 1e6;
  state.counters["slowest_frame_us"] = slowest * 1e6;
  state.counters["physics_us"] = physicsSeconds / frames * 1e6;
  state.counters["physics_share"] = physicsSeconds / wall;
  state.counters["sim_s_per_wall_s"] = (engine.GetTime().NowPrecise() - gameBefore) / wall;
  state.counters["allocs_per_frame"] =
      static_cast<double>(test_support::AllocationCount() - allocationsBefore) / frames;
  // Pairs overlapping at the end: each gets a stay report every physics step.
  state.counters["overlaps"] = static_cast<double>(physics.OverlapCount());
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
  state.counters["trips_delivered"] = static_cast<double>(driver.Trips() - tripsBefore);
  if (driver.Finished()) {
    const std::string why =
        "the driver stopped during the run: " + driver.Events().back().text.Str();
    state.SkipWithError(why.c_str());
  }
  engine.ActiveScene().Clear("", -1);
}
BENCHMARK(AutoplayFreeMode)->Unit(benchmark::kMicrosecond)->Iterations(kMinute);
BENCHMARK(AutoplayFreeMode)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(benchmark::IterationCount{4} * kMinute);

}  // namespace
