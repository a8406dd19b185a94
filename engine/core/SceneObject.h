#pragma once
// A scene object: a named, activatable node of the scene's hierarchy with a transform and
// components. It owns its children and its components. An object outside any scene is a
// template: it runs no hooks, and Scene::Instantiate clones it into a scene.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// A hook counts as overridden when the class (or a base between) declares its own; a hook
// that cannot be looked at from here (declared private) counts as overridden too.
#define QUARROWEN_OVERRIDES(Hook)                                                     \
  template <typename T>                                                               \
  constexpr bool Overrides##Hook() {                                                  \
    if constexpr (requires { &T::On##Hook; })                                         \
      return !std::is_same_v<decltype(&T::On##Hook), decltype(&Component::On##Hook)>; \
    else                                                                              \
      return true;                                                                    \
  }
QUARROWEN_OVERRIDES(PhysicsStep)
QUARROWEN_OVERRIDES(Update)
QUARROWEN_OVERRIDES(LateUpdate)
#undef QUARROWEN_OVERRIDES
}  // namespace detail

class SceneObject : public Trackable {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // A template: an object outside every scene, built like any other and cloned into one.
  static std::unique_ptr<SceneObject> CreateTemplate(std::string name);

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  // The scene it lives in; nullptr for a template.
  Scene* GetScene() const { return scene_; }
  bool IsTemplate() const { return scene_ == nullptr; }

  SceneObject* Parent() const { return parent_; }
  // Moves the object under another parent (nullptr: a root of its scene). Keeps the world
  // pose when asked to. Both must belong to the same scene or the same template.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  SceneObject& CreateChild(std::string name);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_[index]; }
  // A descendant by a path of names separated by '/', or nullptr.
  SceneObject* FindChild(std::string_view path) const;

  // Survives scene loads (roots only).
  void KeepAcrossLoads();
  bool KeptAcrossLoads() const { return keptAcrossLoads_; }

  // Destroyed at the end of the frame, with all it holds.
  void Destroy();
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // This object or the nearest parent with a T (active objects only unless asked).
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // This object or the first descendant, in hierarchy order, with a T.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same, appended to `found`, for callers that keep its storage between lookups.
  template <typename T>
  void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;

  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }
  // Destroys one component at the end of the frame.
  static void DestroyComponent(Component& component);

  // Visits this object and every descendant, parents first.
  template <typename Visit>
  void ForEachInHierarchy(Visit&& visit) const;

 private:
  friend class Scene;
  friend class Transform;
  SceneObject(std::string name, Scene* scene, SceneObject* parent);

  void AttachComponent(std::unique_ptr<Component> component);
  // Brings ActiveInHierarchy up to date here and below, running the hooks that follow.
  void RefreshActive();
  bool ParentActive() const;

  std::string name_;
  Transform transform_;
  Scene* scene_;
  SceneObject* parent_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool keptAcrossLoads_ = false;
  bool destroyQueued_ = false;
  bool detaching_ = false;  // freed by the scene's current round of destruction
};

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Component& base = added;
  if constexpr (std::is_copy_constructible_v<T>) {
    base.cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(original));
    };
  }
  if (detail::OverridesPhysicsStep<T>()) base.hooks_ |= Component::kPhysicsStep;
  if (detail::OverridesUpdate<T>()) base.hooks_ |= Component::kUpdate;
  if (detail::OverridesLateUpdate<T>()) base.hooks_ |= Component::kLateUpdate;
  AttachComponent(std::move(component));
  return added;
}

template <typename T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroyQueued_) continue;
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->destroyQueued_) continue;
    if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
  }
  return found;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (!includeInactive && !object->IsTemplate() && !object->activeInHierarchy_) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !IsTemplate() && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  AppendComponentsInChildren(found, includeInactive);
  return found;
}

template <typename T>
void SceneObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
  ForEachInHierarchy([&](const SceneObject& object) {
    if (!includeInactive && !object.IsTemplate() && !object.activeInHierarchy_) return;
    for (const auto& component : object.components_) {
      if (component->destroyQueued_) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  });
}

template <typename Visit>
void SceneObject::ForEachInHierarchy(Visit&& visit) const {
  visit(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(visit);
}

template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
