#pragma once
// Game time and real time as the engine keeps them for the current frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;
  static constexpr float kMaximumFrameDuration = 1.0f / 3.0f;
  // The time scale that freezes play without stopping the frame loop.
  static constexpr float kFrozen = 1e-8f;

  // Game seconds of this frame (of this physics step, inside a physics step).
  float DeltaTime() const { return inPhysicsStep_ ? kPhysicsStep : deltaTime_; }
  // Game seconds since start (the physics clock, inside a physics step).
  float Now() const { return static_cast<float>(NowPrecise()); }
  double NowPrecise() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float RealTime() const { return static_cast<float>(realTime_); }
  double RealTimePrecise() const { return realTime_; }
  float TimeScale() const { return timeScale_; }
  void TimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  float PhysicsStep() const { return kPhysicsStep; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  std::uint64_t FrameCount() const { return frameCount_; }

 private:
  friend class Engine;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double physicsTime_ = 0.0;
  double realTime_ = 0.0;
  double physicsBacklog_ = 0.0;
  float timeScale_ = 1.0f;
  bool inPhysicsStep_ = false;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
