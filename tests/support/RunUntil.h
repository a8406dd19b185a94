#pragma once
// Drives an engine in frames of one fixed length until something holds or a limit passes.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace test_support {

// How long RunUntil may go on: seconds of game time as the engine's clock counts them, or a
// number of frames.
struct GameSeconds {
  float value;
};
struct FrameCount {
  int value;
};

// True as soon as `done` holds, checked before every frame; false when the limit passes
// first (with `done` checked once more at the end).
template <typename Done>
bool RunUntil(engine::Engine& engine, float frameSeconds, Done&& done, FrameCount limit) {
  for (int i = 0; i < limit.value; ++i) {
    if (done()) return true;
    engine.RunFrame(frameSeconds);
  }
  return done();
}

template <typename Done>
bool RunUntil(engine::Engine& engine, float frameSeconds, Done&& done, GameSeconds limit) {
  if (frameSeconds <= 0.0f) return done();
  const engine::Time& time = engine.GetTime();
  const double until = time.NowPrecise() + static_cast<double>(limit.value);
  // A frozen or paused clock would never reach the limit: ten times the frames it takes at
  // full speed is where a test gives up rather than hang.
  const float gameFrame = std::min(frameSeconds, engine::Time::kMaximumFrameDuration);
  const auto frames = static_cast<long long>(10.0f * limit.value / gameFrame) + 1;
  for (long long i = 0; i < frames && time.NowPrecise() < until; ++i) {
    if (done()) return true;
    engine.RunFrame(frameSeconds);
  }
  return done();
}

}  // namespace test_support
