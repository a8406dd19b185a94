#pragma once
// What the simulated networks run on: a hidden host object, kept across scene loads, whose
// update runs the work handed to the main thread and the timers of loads in progress. The
// host is made in the current engine's scene on first need; a new engine gets a new host
// and the work left from the old one is dropped.

#include <cstdint>
#include <functional>

#include "engine/ads/AdNetworkSimulation.h"

namespace engine {

class Scene;

class AdRuntime {
 public:
  using TimerId = std::uint64_t;

  // Runs `action` in the host's update of the next frame (never in the frame it is posted).
  static void Post(std::function<void()> action);
  // Runs `action` in the first host update at least `realSeconds` of real time from now.
  static TimerId After(double realSeconds, std::function<void()> action);
  static void Cancel(TimerId timer);

  // Real seconds of the current engine (0 without one).
  static double RealNow();
  // Whether a load fills, by the simulation's forced failures and fill rate (engine::Random).
  static bool DrawFill(AdNetworkSimulation& simulation);
  // Whether a show is forced to fail.
  static bool DrawShowFailure(AdNetworkSimulation& simulation);
  // The scene the ads' own objects are made in (the current engine's); nullptr without one.
  static Scene* DisplayScene();

  // The host's update.
  static void Tick();
  // Drops all queued work (tests; each network's Reset calls it).
  static void Reset();

 private:
  static void EnsureHost();
};

}  // namespace engine
