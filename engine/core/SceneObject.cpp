/*
 * Keeps each node's place in the tree and its active state, and hands what needs hooks or
 * destruction to the Scene. A change of parent or of activeSelf_ ends in RefreshActive, which
 * works out the inherited state, has the scene sync the components and passes the change down.
 * Without a scene the node belongs to a template: it stays inactive and its children are built
 * here directly.
 */
#include "engine/core/SceneObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene, SceneObject* parent)
    : name_(std::move(name)), transform_(*this), scene_(scene), parent_(parent) {}

// children_ is declared before components_, so the default order would free the components first.
// No hooks are called from here.
SceneObject::~SceneObject() {
  // Children go first, then the components, so nothing outlives what it belongs to.
  children_.clear();
  components_.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
  return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr, nullptr));
}

bool SceneObject::ParentActive() const {
  return parent_ == nullptr ? true : parent_->activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

// Stops where nothing changed, as children depend on this node only through activeInHierarchy_.
// The index loops allow for hooks that add components or children.
void SceneObject::RefreshActive() {
  const bool active = activeSelf_ && ParentActive() && scene_ != nullptr && !destroyQueued_;
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  if (scene_ == nullptr) return;
  scene_->SyncObject(*this);
  if (!activeInHierarchy_) {
    // Sync stops no routines itself, so they are ended here, after OnDisable.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->StopAllRoutines();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (const SceneObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      LogError("'{}' cannot become a child of its own descendant '{}'", name_, parent->name_);
      return;
    }
  }
  if (parent != nullptr && parent->scene_ != scene_) {
    LogError("'{}' and '{}' are not in the same scene", name_, parent->name_);
    return;
  }
  // World values are read while the old parent still applies.
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else if (scene_ != nullptr) {
    // Detach picks its list by parent_, so parent_ changes only after this.
    self = scene_->Detach(*this);
  } else {
    LogError("the template '{}' has no parent to move away from", name_);
    return;
  }
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
      // World scale 2 under a parent of scale 4 gives a local 0.5. Where the parent's scale is
      // close to zero, the local scale is left alone to avoid the division.
      if (std::abs(parentScale[axis]) > 1e-6f) {
        transform_.localScale_[axis] = scale[axis] / parentScale[axis];
      }
    }
    transform_.SetPositionAndRotation(position, rotation);
  } else {
    transform_.MarkMoved();
  }
  RefreshActive();
}

SceneObject& SceneObject::CreateChild(std::string name) {
  if (scene_ != nullptr) return scene_->CreateObject(std::move(name), this);
  auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr, this));
  children_.push_back(std::move(child));
  return *children_.back();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  // For "a/b" the first pass moves to child a and leaves "b"; an empty path gives this object. Of
  // children with equal names only the first is followed.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

void SceneObject::KeepAcrossLoads() {
  if (parent_ != nullptr) {
    LogWarning("'{}' is not a root object and cannot be kept across scene loads", name_);
    return;
  }
  keptAcrossLoads_ = true;
}

void SceneObject::Destroy() {
  if (scene_ == nullptr) {
    LogError("the template '{}' cannot be destroyed as a scene object", name_);
    return;
  }
  scene_->QueueDestroy(*this);
}

void SceneObject::DestroyComponent(Component& component) {
  Scene* scene = component.Object().scene_;
  if (scene == nullptr) {
    LogError("a component of the template '{}' cannot be destroyed", component.Object().name_);
    return;
  }
  scene->QueueDestroy(component);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  // Comes last because Sync needs object_ and the hook bits set by AddComponent. On an active
  // object outside a batch, OnCreate runs before AddComponent returns.
  if (scene_ != nullptr) scene_->Sync(*components_.back());
}

}  // namespace engine
