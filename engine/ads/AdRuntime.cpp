/*
 * Queues actions and real-time timers in one process-wide state and runs them from Tick. Post and
 * After make sure a host exists and stamp each entry with the current frame. Tick takes out what
 * is due and runs it, posted actions first and then timers. The fill and show draws use up the
 * forced failures of the simulation passed to them.
 */
#include "engine/ads/AdRuntime.h"

#include <utility>
#include <vector>

#include "engine/ads/AdNetworkHost.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

struct Posted {
  std::uint64_t frame;
  std::function<void()> action;
};

struct Timer {
  AdRuntime::TimerId id;
  double due;
  std::uint64_t frame;
  std::function<void()> action;
};

struct RuntimeState {
  Ref<AdNetworkHost> host;
  bool hadHost = false;
  std::vector<Posted> posted;
  std::vector<Timer> timers;
  AdRuntime::TimerId lastTimer = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

std::uint64_t FrameNow() {
  return Engine::HasCurrent() ? Engine::Current().GetTime().FrameCount() : 0;
}

}  // namespace

// Without an engine this makes no host, yet the callers still queue their work. The first host
// keeps that work because hadHost is still false; a later one, made when the old host is gone or
// belongs to another engine, starts with empty queues.
void AdRuntime::EnsureHost() {
  if (!Engine::HasCurrent()) return;
  RuntimeState& state = State();
  Engine& engine = Engine::Current();
  if (state.host && &state.host->GetEngine() == &engine) return;
  if (state.hadHost) {
    // Work queued under an engine that is gone belongs to nobody.
    state.posted.clear();
    state.timers.clear();
  }
  SceneObject& object = engine.ActiveScene().CreateObject("AdNetworkHost");
  object.KeepAcrossLoads();
  state.host = object.AddComponent<AdNetworkHost>();
  state.hadHost = true;
}

void AdRuntime::Post(std::function<void()> action) {
  EnsureHost();
  State().posted.push_back({FrameNow(), std::move(action)});
}

AdRuntime::TimerId AdRuntime::After(double realSeconds, std::function<void()> action) {
  EnsureHost();
  RuntimeState& state = State();
  // Ids start at 1, which leaves 0 free to mean no timer.
  state.timers.push_back(
      {++state.lastTimer, RealNow() + realSeconds, FrameNow(), std::move(action)});
  return state.lastTimer;
}

void AdRuntime::Cancel(TimerId timer) {
  std::erase_if(State().timers, [timer](const Timer& entry) { return entry.id == timer; });
}

double AdRuntime::RealNow() {
  return Engine::HasCurrent() ? Engine::Current().GetTime().RealTimePrecise() : 0.0;
}

// Forced failures come first and draw no random number. Otherwise a rate of 0.25 fills when the
// drawn value is below 0.25.
bool AdRuntime::DrawFill(AdNetworkSimulation& simulation) {
  if (simulation.failingLoads > 0) {
    --simulation.failingLoads;
    return false;
  }
  if (simulation.fillRate >= 1.0f) return true;
  if (simulation.fillRate <= 0.0f) return false;
  return Random::Value() < simulation.fillRate;
}

bool AdRuntime::DrawShowFailure(AdNetworkSimulation& simulation) {
  if (simulation.failingShows <= 0) return false;
  --simulation.failingShows;
  return true;
}

Scene* AdRuntime::DisplayScene() {
  return Engine::HasCurrent() ? &Engine::Current().ActiveScene() : nullptr;
}

// Due work is collected before any of it runs, since an action may call Post, After or Cancel and
// change these lists. In frame 10, work stamped 10 stays and work stamped 9 runs.
void AdRuntime::Tick() {
  RuntimeState& state = State();
  const std::uint64_t frame = FrameNow();
  const double now = RealNow();
  // Work posted during this tick (by the actions themselves) waits for the next frame.
  std::vector<std::function<void()>> due;
  std::erase_if(state.posted, [&](Posted& posted) {
    if (posted.frame >= frame) return false;
    due.push_back(std::move(posted.action));
    return true;
  });
  std::vector<Timer> expired;
  std::erase_if(state.timers, [&](Timer& timer) {
    if (timer.frame >= frame || timer.due > now) return false;
    expired.push_back(std::move(timer));
    return true;
  });
  for (auto& action : due) action();
  for (Timer& timer : expired) timer.action();
}

void AdRuntime::Reset() {
  RuntimeState& state = State();
  state.posted.clear();
  state.timers.clear();
}

}  // namespace engine
