// What 100,000 live routines cost the frame, over a mix of waits.

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

// All routines started on one object add to the same counter. None of the four loops ends by
// itself, so the load stays constant while frames are timed.
class Crowd : public engine::Component {
 public:
  long long resumed = 0;

  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      ++resumed;
    }
  }
  engine::Routine EverySeconds(float seconds) {
    for (;;) {
      co_await engine::WaitSeconds{seconds};
      ++resumed;
    }
  }
  engine::Routine EveryStep() {
    for (;;) {
      co_await engine::NextPhysicsStep();
      ++resumed;
    }
  }
  // Counts one resume per full round, although each round waits twice.
  engine::Routine EveryRealSeconds(float seconds) {
    for (;;) {
      co_await engine::WaitRealSeconds{seconds};
      co_await engine::EndOfFrame();
      ++resumed;
    }
  }
};

void RoutineSchedulerFrame(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  engine::Engine engine;
  // Fixes the random wait lengths, so each run schedules the same mix.
  engine::Random::Seed(1);
  // A hundred components, each owning its share of the routines.
  std::vector<Crowd*> crowds;
  crowds.reserve(100);
  for (int i = 0; i < 100; ++i) {
    crowds.push_back(&engine.ActiveScene().CreateObject("crowd").AddComponent<Crowd>());
  }
  // Since 100 is a multiple of 4, a component holds routines of one kind only: i = 1, 101 and 201
  // all go to component 1 and all take case 1. With 100,000 routines each component owns 1,000.
  for (int i = 0; i < routines; ++i) {
    Crowd& crowd = *crowds[static_cast<std::size_t>(i % 100)];
    switch (i % 4) {
      case 0:
        crowd.StartRoutine(crowd.EveryFrame());
        break;
      case 1:
        crowd.StartRoutine(crowd.EverySeconds(engine::Random::Range(0.1f, 2.0f)));
        break;
      case 2:
        crowd.StartRoutine(crowd.EveryStep());
        break;
      default:
        crowd.StartRoutine(crowd.EveryRealSeconds(engine::Random::Range(0.05f, 1.0f)));
        break;
    }
  }
  // 120 frames of 1/60 s make 2 s of game time, the upper end of the range in case 1.
  engine.RunFrames(120, 1.0f / 60.0f);  // past the first round of every timed wait
  long long before = 0;
  // Taken after the warm-up, so that its resumes are left out of the average.
  for (Crowd* crowd : crowds) before += crowd->resumed;
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  long long after = 0;
  for (Crowd* crowd : crowds) after += crowd->resumed;
  state.counters["resumes/frame"] = benchmark::Counter(static_cast<double>(after - before) /
                                                       static_cast<double>(state.iterations()));
  state.counters["live"] = static_cast<double>(engine.GetScheduler().LiveRoutines());
}
BENCHMARK(RoutineSchedulerFrame)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
