#pragma once
// The engine: owns the loaded scene, the clocks, the routine scheduler and the scene list,
// and runs the frame. Once per frame, in this order:
//  1. Time: the frame's game duration is the real one (capped at 1/3 s) times the time scale.
//  2. First-frame calls of components not yet started.
//  3. Physics steps, while the game time owed holds a 0.02 s step: every physics-step hook,
//     then the systems' step (physics and its trigger reports), then the routines waiting
//     for a physics step.
//  4. Every update hook.
//  5. Routines waiting for a frame or a condition, then routines and delayed calls whose
//     wait has run out.
//  6. Every late-update hook; the systems' rendering; routines waiting for the end of the
//     frame; destructions; a scene change asked for during the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Something the engine drives each frame besides the components: physics, rendering,
// audio, input. It registers itself with AddSystem and must outlive its registration.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*seconds*/) {}
  virtual void Render() {}
};

using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous scene load. It prepares for a frame and then stands at 0.9; the scene
// replaces the current one at the end of the first frame in which activation is allowed.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void AllowSceneActivation(bool allow) { allowActivation_ = allow; }
  int BuildIndex() const { return buildIndex_; }

 private:
  friend class Engine;
  int buildIndex_ = -1;
  std::uint64_t startFrame_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of this process (the latest one made), for code that has no component.
  static Engine& Current();
  static bool HasCurrent();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scene& ActiveScene() { return *scene_; }
  Scheduler& GetScheduler() { return scheduler_; }

  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);
  template <typename T>
  T* FindSystem() const {
    for (EngineSystem* system : systems_) {
      if (auto* found = dynamic_cast<T*>(system)) return found;
    }
    return nullptr;
  }

  // The scene list.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int SceneCount() const { return static_cast<int>(sceneList_.size()); }
  // Replaces the scene at the end of this frame; unknown scenes are logged and ignored.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  // One frame of `realSeconds` of real time.
  void RunFrame(float realSeconds);
  // Deterministic driving for tests and tools.
  void RunFrames(int count, float realSeconds);
  void RunFor(float seconds, float frameSeconds);

  // Tells every component that the application quits, then asks the frame loop to stop.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  const SceneEntry* FindScene(int buildIndex) const;
  const SceneEntry* FindScene(std::string_view name) const;
  void Activate(const SceneEntry& entry);
  void FinishSceneChanges();

  Time time_;
  Scheduler scheduler_;
  std::unique_ptr<Scene> scene_;
  std::vector<EngineSystem*> systems_;
  std::vector<SceneEntry> sceneList_;
  std::optional<int> pendingLoad_;  // build number of the scene to load at the end of the frame
  std::shared_ptr<SceneLoad> asyncLoad_;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
