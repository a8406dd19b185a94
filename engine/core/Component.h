#pragma once
// A component: one piece of behaviour on a scene object. The engine calls its hooks at
// fixed moments of the frame (see Engine.h for the order):
//   OnCreate       once, when the object is first active in a scene
//   OnEnable       each time it becomes enabled on an active object
//   OnFirstFrame   once, before its first physics step and update
//   OnPhysicsStep  every 0.02 s of game time
//   OnUpdate       every frame
//   OnLateUpdate   every frame, after all updates
//   OnDisable      each time it stops being enabled on an active object
//   OnDestroy      once, when it or its object is destroyed (if it was ever created)
// Components are cloned with their copy constructor: keep it the implicit one, and refer to
// other scene things through Ref<>, which a clone points into itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Engine;
class Scene;
class SceneObject;
class Transform;
struct DelayedCall;

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  // The engine running this component's scene; only for components in a scene.
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void Enabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabledCalled_; }

  template <typename T>
  T* GetComponent() const;

  // Routines owned by this component. Deactivating the object or destroying the component
  // stops them; disabling the component alone does not.
  RoutineHandle StartRoutine(Routine routine);
  // Stops the routine if it still runs; the handle itself stays as it is.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls, named so that they can be cancelled and asked after.
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                       std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts, reported after each physics step (see engine/physics).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Scheduler;

  void ScheduleCall(std::string name, float delaySeconds, float repeatSeconds, bool repeating,
                    std::function<void()> call);

  // Which per-frame hooks the concrete class overrides; only those are called.
  enum HookBits : std::uint8_t { kPhysicsStep = 1, kUpdate = 2, kLateUpdate = 4 };
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* object_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint8_t hooks_ = 0;
  bool enabled_ = true;
  // What the engine has done with it so far.
  bool created_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool tornDown_ = false;
  // Slots in the scene's per-frame call lists, -1 when not listed.
  std::int32_t listSlot_[3] = {-1, -1, -1};
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::vector<std::shared_ptr<DelayedCall>> delayedCalls_;
};

}  // namespace engine

// Components and scene objects go together; one include brings both.
#include "engine/core/SceneObject.h"
