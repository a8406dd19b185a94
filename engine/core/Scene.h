#pragma once
// The loaded scene: its root objects, the lists of components called each frame, and the
// objects and components waiting for the end of the frame to be destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  // A new root object (or a child of `parent`), active, at the origin.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` (a template or an object of this scene) with all it holds. Refs
  // inside the copy that pointed into the original point into the copy. The copy keeps the
  // original's active state; its hooks run at once, parents first.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  template <typename T>
  T& Instantiate(const T& originalComponent, SceneObject* parent = nullptr);

  std::size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(std::size_t index) const { return *roots_[index]; }
  SceneObject* Find(std::string_view name) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The same into `found` (emptied first), whose storage a caller keeps between lookups.
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const;

  // While a build batch is open, creation hooks wait, so that a builder can wire fields and
  // children first; they run when the outermost batch closes, in hierarchy order.
  class BuildBatch {
   public:
    explicit BuildBatch(Scene& scene);
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Scene& scene_;
  };
  bool IsBuilding() const { return buildDepth_ > 0; }

  // Frame steps, called by the engine in its order.
  void RunFirstFrameCalls();
  void RunPhysicsStepCalls();
  void RunUpdateCalls();
  void RunLateUpdateCalls();
  void RunApplicationQuitCalls();
  void ProcessDestroys();
  // Destroys every object but the ones kept across loads; names the scene anew.
  void Clear(std::string name, int buildIndex);

  std::size_t UpdateListSize() const;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Component;

  enum List : std::uint8_t { kPhysicsList = 0, kUpdateList = 1, kLateList = 2 };

  // Runs the hooks that bring a component in line with its object and its enabled flag.
  void Sync(Component& component);
  void SyncObject(SceneObject& object);
  void Listen(Component& component);
  void Unlisten(Component& component);
  void RunList(List list, void (Component::*hook)());
  void QueueDestroy(SceneObject& object);
  void QueueDestroy(Component& component);
  void TearDown(SceneObject& object);
  void TearDown(Component& component);
  SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* parent);
  void DetachAll(const std::vector<Ref<SceneObject>>& objects);
  void EndBatch();

  Engine* engine_;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> lists_[3];
  std::size_t listHoles_[3] = {0, 0, 0};
  std::vector<Ref<Component>> pendingFirstFrame_;
  std::vector<Ref<Component>> firstFrameRunning_;
  std::vector<Ref<SceneObject>> objectsToDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  int buildDepth_ = 0;
  std::vector<Ref<SceneObject>> builtObjects_;
};

template <typename T>
T& Scene::Instantiate(const T& originalComponent, SceneObject* parent) {
  const SceneObject& original = originalComponent.Object();
  SceneObject& copy = Instantiate(original, parent);
  // The copy's counterpart: the same place among the components of the copied object.
  for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
    if (&original.ComponentAt(i) == &originalComponent) {
      return static_cast<T&>(copy.ComponentAt(i));
    }
  }
  return *copy.GetComponent<T>();
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& root : roots_) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  FindObjectsOfType(found, includeInactive);
  return found;
}

template <typename T>
void Scene::FindObjectsOfType(std::vector<T*>& found, bool includeInactive) const {
  found.clear();
  for (const auto& root : roots_) root->AppendComponentsInChildren(found, includeInactive);
}

}  // namespace engine
