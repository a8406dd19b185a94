/*
 * Drives the game loop over one scene, the registered systems and the scheduler, all working from
 * the same clocks. RunFrame moves the clocks first, hands control to components, systems and
 * routines in a fixed order, and swaps scenes last. Load requests just record a build number or a
 * shared handle, which FinishSceneChanges acts on after the frame's destructions. Engines nest,
 * each remembering the one that was current before it.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
// Keeps a run of exact 0.02 s frames at one physics step each despite rounding.
constexpr double kStepTolerance = 1e-9;
}  // namespace

Engine::Engine() : scheduler_(time_), scene_(std::make_unique<Scene>(*this)) {
  previous_ = currentEngine;
  currentEngine = this;
}

Engine::~Engine() {
  // The scene goes first: its components' last hooks may still use the engine.
  scene_.reset();
  // A later engine may have become current meanwhile; its registration must survive this one's
  // end.
  if (currentEngine == this) currentEngine = previous_;
}

// Dereferences without a check, so HasCurrent() must be true first.
Engine& Engine::Current() { return *currentEngine; }

bool Engine::HasCurrent() { return currentEngine != nullptr; }

// Adding a system twice has no effect. The order of adding is the order of calls in RunFrame,
// whose loops iterate systems_ directly, so change the list outside the systems' own hooks.
void Engine::AddSystem(EngineSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
    systems_.push_back(&system);
  }
}

void Engine::RemoveSystem(EngineSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  for (auto& entry : sceneList_) {
    // Number and name must each be unique, so that either lookup has a single answer.
    if (entry.buildIndex == buildIndex || entry.name == name) {
      LogError("scene {} '{}' is already in the scene list", buildIndex, name);
      return;
    }
  }
  sceneList_.push_back({buildIndex, std::move(name), std::move(builder)});
  std::sort(sceneList_.begin(), sceneList_.end(),
            [](const SceneEntry& a, const SceneEntry& b) { return a.buildIndex < b.buildIndex; });
}

bool Engine::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

const Engine::SceneEntry* Engine::FindScene(int buildIndex) const {
  for (const auto& entry : sceneList_) {
    if (entry.buildIndex == buildIndex) return &entry;
  }
  return nullptr;
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
  for (const auto& entry : sceneList_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

void Engine::LoadScene(int buildIndex) {
  const SceneEntry* entry = FindScene(buildIndex);
  if (entry == nullptr) {
    LogError("scene {} is not in the scene list", buildIndex);
    return;
  }
  // Kept as a number, not a pointer: registering a scene sorts the list and may move its entries.
  // A later request replaces this one, and an async load under way is dropped.
  pendingLoad_ = entry->buildIndex;
  asyncLoad_.reset();
}

void Engine::LoadScene(std::string_view name) {
  const SceneEntry* entry = FindScene(name);
  if (entry == nullptr) {
    LogError("scene '{}' is not in the scene list", name);
    return;
  }
  pendingLoad_ = entry->buildIndex;
  asyncLoad_.reset();
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  const SceneEntry* entry = FindScene(buildIndex);
  if (entry == nullptr) {
    LogError("scene {} is not in the scene list", buildIndex);
    return nullptr;
  }
  load->buildIndex_ = entry->buildIndex;
  load->startFrame_ = time_.frameCount_;
  asyncLoad_ = load;
  return load;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  const SceneEntry* entry = FindScene(name);
  if (entry == nullptr) {
    LogError("scene '{}' is not in the scene list", name);
    return nullptr;
  }
  return LoadSceneAsync(entry->buildIndex);
}

void Engine::Activate(const SceneEntry& entry) {
  scene_->Clear(entry.name, entry.buildIndex);
  Scene::BuildBatch batch(*scene_);
  if (entry.builder) entry.builder(*scene_);
}

void Engine::FinishSceneChanges() {
  if (pendingLoad_) {
    const SceneEntry* entry = FindScene(*pendingLoad_);
    // Cleared before activation, so a load requested by the scene's builder is kept for the next
    // frame's end.
    pendingLoad_.reset();
    if (entry) Activate(*entry);
    return;
  }
  if (!asyncLoad_) return;
  std::shared_ptr<SceneLoad> load = asyncLoad_;
  // A load asked for in frame 10 is passed over at the end of frame 10 and can activate at the end
  // of frame 11 at the earliest.
  if (time_.frameCount_ <= load->startFrame_) return;
  // Prepared; a held-back load stands here until it is allowed to go on.
  load->progress_ = std::max(load->progress_, 0.9f);
  if (!load->allowActivation_) return;
  asyncLoad_.reset();
  if (const SceneEntry* entry = FindScene(load->buildIndex_)) Activate(*entry);
  load->progress_ = 1.0f;
  load->done_ = true;
}

void Engine::RunFrame(float realSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  ++time_.frameCount_;
  scheduler_.BeginFrame();
  for (EngineSystem* system : systems_) system->BeginFrame();

  // 1. Time.
  time_.unscaledDeltaTime_ = realSeconds;
  time_.realTime_ += static_cast<double>(realSeconds);
  // The cap applies before the scale: a 0.5 s frame at scale 1 gives 0.333 s of game time, so 16
  // physics steps from an empty backlog, with about 0.013 s carried over.
  time_.deltaTime_ = std::min(realSeconds, Time::kMaximumFrameDuration) * time_.timeScale_;
  time_.gameTime_ += static_cast<double>(time_.deltaTime_);
  time_.physicsBacklog_ += static_cast<double>(time_.deltaTime_);

  // 2. First-frame calls.
  scene_->RunFirstFrameCalls();

  // 3. Physics steps.
  constexpr double step = static_cast<double>(Time::kPhysicsStep);
  while (time_.physicsBacklog_ + kStepTolerance >= step) {
    time_.physicsBacklog_ = std::max(time_.physicsBacklog_ - step, 0.0);
    time_.physicsTime_ += step;
    // Stays set through the hooks, the systems' step and the resumed routines.
    time_.inPhysicsStep_ = true;
    scene_->RunPhysicsStepCalls();
    for (EngineSystem* system : systems_) system->PhysicsStep(Time::kPhysicsStep);
    scheduler_.ResumeAfterPhysicsStep();
    time_.inPhysicsStep_ = false;
  }

  // 4. Updates; 5. routines and delayed calls.
  scene_->RunUpdateCalls();
  scheduler_.ResumeAfterUpdate();

  // 6. Late updates, rendering, the end of the frame.
  scene_->RunLateUpdateCalls();
  for (EngineSystem* system : systems_) system->Render();
  scheduler_.ResumeAtEndOfFrame();
  scene_->ProcessDestroys();
  FinishSceneChanges();
}

void Engine::RunFrames(int count, float realSeconds) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame(realSeconds);
}

void Engine::RunFor(float seconds, float frameSeconds) {
  if (frameSeconds <= 0.0f) return;
  // Measured in real time, so time scale and frame cap don't matter. The tolerance stops rounding
  // from adding a frame: 1 s in frames of 0.25 s runs four.
  const double end = time_.realTime_ + static_cast<double>(seconds) - kStepTolerance;
  while (time_.realTime_ < end && !quitRequested_) RunFrame(frameSeconds);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks run, so a hook that calls Quit again returns at once. The current frame
  // still finishes.
  quitRequested_ = true;
  scene_->RunApplicationQuitCalls();
}

}  // namespace engine
