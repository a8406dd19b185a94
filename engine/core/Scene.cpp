/*
 * Owns the tree of scene objects and calls component hooks as objects are made, switched, run and
 * destroyed. Making or switching an object leads to Sync, which compares a component's flags with
 * its object's active state and calls the hooks that are due; while a build batch is open, that
 * work is queued until the outermost batch closes. Sync also puts enabled components on the call
 * lists that the frame steps walk. Destruction is queued first: ProcessDestroys runs the closing
 * hooks, frees the memory and closes the gaps in the call lists.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  // Everything left is torn down with its hooks, so systems forget their parts in order.
  Clear("", -1);
  for (auto& root : roots_) TearDown(*root);
  roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent != nullptr && parent->scene_ != this) {
    LogError("'{}' cannot be made under '{}', which is not in this scene", name, parent->Name());
    parent = nullptr;
  }
  auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this, parent));
  return Adopt(std::move(object), parent);
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject& adopted = *object;
  adopted.parent_ = parent;
  SiblingsOf(parent).push_back(std::move(object));
  if (buildDepth_ > 0) builtObjects_.emplace_back(adopted);
  adopted.RefreshActive();
  return adopted;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject* parent) {
  return parent ? parent->children_ : roots_;
}

// Searches the list that parent_ selects, so callers change parent_ only afterwards. Ownership
// passes to the caller and no hooks run.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
  auto& siblings = SiblingsOf(object.parent_);
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == &object) {
      auto detached = std::move(*it);
      siblings.erase(it);
      return detached;
    }
  }
  return nullptr;
}

// Frees a round of destroyed objects with all they hold, one pass over each list of
// siblings, so that clearing a city of thousands of objects stays linear.
void Scene::DetachAll(const std::vector<Ref<SceneObject>>& objects) {
  // Marks the whole round first and sweeps afterwards. A parent marked after its child was seen
  // lands in this list but is skipped below, since freeing it frees the child too.
  std::vector<Ref<SceneObject>> parents;  // whose children lists hold some; empty Ref: roots
  bool roots = false;
  for (const auto& ref : objects) {
    SceneObject* object = ref.Get();
    if (object == nullptr || object->detaching_) continue;
    object->detaching_ = true;
    if (object->parent_ == nullptr) {
      roots = true;
    } else if (!object->parent_->detaching_) {
      parents.emplace_back(object->parent_);
    }
  }
  auto sweep = [](std::vector<std::unique_ptr<SceneObject>>& siblings) {
    std::erase_if(siblings, [](const auto& held) { return held->detaching_; });
  };
  for (const auto& parent : parents) {
    // A parent freed by an earlier sweep took its children with it.
    if (SceneObject* alive = parent.Get(); alive != nullptr && !alive->detaching_) {
      sweep(alive->children_);
    }
  }
  if (roots) sweep(roots_);
}

// The visit cannot be cut short, so the test on found keeps the first match while the rest of that
// root is walked.
SceneObject* Scene::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  for (const auto& root : roots_) {
    root->ForEachInHierarchy([&](const SceneObject& object) {
      if (found == nullptr && object.ActiveInHierarchy() && object.Name() == name) {
        found = const_cast<SceneObject*>(&object);
      }
    });
    if (found) break;
  }
  return found;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  return Instantiate(original, original.GetTransform().Position(),
                     original.GetTransform().Rotation(), parent);
}

SceneObject& Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
  if (parent != nullptr && parent->scene_ != this) parent = nullptr;
  // Holds back the hooks until the copy is complete. They run as this function returns, unless an
  // outer batch is still open.
  BuildBatch batch(*this);
  CloneContext context;
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;

  // First every object, so that every component copy below can find its counterparts.
  std::function<SceneObject&(const SceneObject&, SceneObject*)> copyObject =
      [&](const SceneObject& from, SceneObject* under) -> SceneObject& {
    auto made = std::unique_ptr<SceneObject>(new SceneObject(from.name_, this, under));
    SceneObject& copy = *made;
    copy.activeSelf_ = from.activeSelf_;
    copy.transform_.localPosition_ = from.transform_.localPosition_;
    copy.transform_.localRotation_ = from.transform_.localRotation_;
    copy.transform_.localScale_ = from.transform_.localScale_;
    // Bypasses Adopt, whose RefreshActive would act on a half-copied object.
    SiblingsOf(under).push_back(std::move(made));
    context.Map(&from, &copy);
    context.Map(&from.transform_, &copy.transform_);
    pairs.emplace_back(&from, &copy);
    for (const auto& child : from.children_) copyObject(*child, &copy);
    return copy;
  };
  SceneObject& root = copyObject(original, parent);
  root.name_ = original.name_ + "(Clone)";

  // Then the components, with their copied Refs collected by the context.
  for (auto& [from, copy] : pairs) {
    for (const auto& component : from->components_) {
      if (component->destroyQueued_) continue;
      if (component->cloner_ == nullptr) {
        LogError("a component of '{}' cannot be copied; the clone goes without it", from->name_);
        continue;
      }
      // The cloner from AddComponent copy-constructs the component's real type. AttachComponent is
      // not used here, so owner, cloner and hook bits are set by hand; keeping the cloner lets the
      // clone be cloned in turn.
      std::unique_ptr<Component> made = component->cloner_(*component);
      made->cloner_ = component->cloner_;
      made->hooks_ = component->hooks_;
      made->object_ = copy;
      context.Map(component.get(), made.get());
      copy->components_.push_back(std::move(made));
    }
  }
  // Waits until every counterpart is mapped, because a Ref in the first object may point to a
  // component of the last one.
  context.FixRefs();
  root.transform_.SetPositionAndRotation(position, rotation);
  // Pairs run parents first, so ParentActive reads a finished value: activeSelf_ of true, false,
  // true down a chain under an active parent gives true, false, false.
  for (auto& [from, copy] : pairs) {
    builtObjects_.emplace_back(*copy);
    copy->activeInHierarchy_ = copy->activeSelf_ && copy->ParentActive();
  }
  return root;
}

Scene::BuildBatch::BuildBatch(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildBatch::~BuildBatch() {
  if (--scene_.buildDepth_ == 0) scene_.EndBatch();
}

void Scene::EndBatch() {
  // Objects built in the batch, parents before children, in the order they were made.
  std::vector<Ref<SceneObject>> built;
  // Emptied before any hook runs, since a hook may open a batch of its own and fill the list
  // again.
  built.swap(builtObjects_);
  for (const auto& ref : built) {
    if (SceneObject* object = ref.Get()) SyncObject(*object);
  }
}

void Scene::SyncObject(SceneObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) Sync(*object.components_[i]);
}

// Compares the calls already made with the state that should hold now, so a repeat with nothing
// changed does nothing. Each flag is set before its hook, so a hook that leads back here does not
// repeat the call.
void Scene::Sync(Component& component) {
  if (component.tornDown_) return;
  if (buildDepth_ > 0) {
    builtObjects_.emplace_back(component.Object());
    return;
  }
  SceneObject& object = component.Object();
  if (object.activeInHierarchy_ && !component.created_) {
    component.created_ = true;
    component.OnCreate();
  }
  // Worked out after OnCreate, which may have switched the object off or torn the component down.
  const bool wantEnabled =
      object.activeInHierarchy_ && component.enabled_ && component.created_ && !component.tornDown_;
  if (wantEnabled && !component.enabledCalled_) {
    component.enabledCalled_ = true;
    Listen(component);
    component.OnEnable();
    // OnEnable may have disabled the component again, hence the second look at enabledCalled_. A
    // component enabled twice before its first frame is listed twice; started_ filters out the
    // repeat.
    if (!component.started_ && component.enabledCalled_) pendingFirstFrame_.emplace_back(component);
  } else if (!wantEnabled && component.enabledCalled_) {
    component.enabledCalled_ = false;
    Unlisten(component);
    component.OnDisable();
  }
}

// Bit i of hooks_ selects list i: a value of 6 puts the component on the update and late lists but
// not on the physics list. The slot is remembered so that Unlisten needs no search.
void Scene::Listen(Component& component) {
  for (std::uint8_t list = 0; list < 3; ++list) {
    if ((component.hooks_ & (1u << list)) == 0) continue;
    component.listSlot_[list] = static_cast<std::int32_t>(lists_[list].size());
    lists_[list].push_back(&component);
  }
}

void Scene::Unlisten(Component& component) {
  for (std::uint8_t list = 0; list < 3; ++list) {
    const std::int32_t slot = component.listSlot_[list];
    if (slot < 0) continue;
    // Leaves a hole instead of erasing, because RunList may be walking this list and the other
    // slots must keep their numbers.
    lists_[list][static_cast<std::size_t>(slot)] = nullptr;
    component.listSlot_[list] = -1;
    ++listHoles_[list];
  }
}

void Scene::RunFirstFrameCalls() {
  while (!pendingFirstFrame_.empty()) {
    // Through a kept list, so that neither list gives up its storage; a call from within
    // a first frame uses a list of its own.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& pending = firstFrameRunning_.empty() ? firstFrameRunning_ : nested;
    pending.swap(pendingFirstFrame_);
    for (const auto& ref : pending) {
      Component* component = ref.Get();
      if (component == nullptr || component->started_ || !component->enabledCalled_) continue;
      component->started_ = true;
      component->OnFirstFrame();
    }
    pending.clear();
  }
}

void Scene::RunList(List list, void (Component::*hook)()) {
  auto& calls = lists_[list];
  // Components listed during the pass wait for the next one.
  const std::size_t count = calls.size();
  // Goes by index, as a hook may list more components and make the vector reallocate. Those not
  // yet started are skipped, so no update comes before OnFirstFrame.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = calls[i];
    if (component != nullptr && component->started_) (component->*hook)();
  }
}

void Scene::RunPhysicsStepCalls() {
  RunFirstFrameCalls();
  RunList(kPhysicsList, &Component::OnPhysicsStep);
}

void Scene::RunUpdateCalls() {
  RunFirstFrameCalls();
  RunList(kUpdateList, &Component::OnUpdate);
}

void Scene::RunLateUpdateCalls() { RunList(kLateList, &Component::OnLateUpdate); }

void Scene::RunApplicationQuitCalls() {
  std::vector<Ref<Component>> all;
  for (const auto& root : roots_) {
    root->ForEachInHierarchy([&](const SceneObject& object) {
      for (const auto& component : object.components_) all.emplace_back(*component);
    });
  }
  for (const auto& ref : all) {
    if (Component* component = ref.Get(); component && component->created_) {
      component->OnApplicationQuit();
    }
  }
}

std::size_t Scene::UpdateListSize() const {
  return lists_[kUpdateList].size() - listHoles_[kUpdateList];
}

void Scene::QueueDestroy(SceneObject& object) {
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  objectsToDestroy_.emplace_back(object);
}

void Scene::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentsToDestroy_.emplace_back(component);
}

// tornDown_ goes up first: it keeps a hook from entering here again and stops Sync from reviving
// the component. Routines and invokes are cleared twice because OnDestroy may start new ones.
void Scene::TearDown(Component& component) {
  if (component.tornDown_) return;
  component.tornDown_ = true;
  component.destroyQueued_ = true;
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Unlisten(component);
    component.OnDisable();
  }
  component.StopAllRoutines();
  component.CancelInvoke();
  if (component.created_) component.OnDestroy();
  component.StopAllRoutines();
  component.CancelInvoke();
}

// With destroyQueued_ set, a hook cannot make the object active again through RefreshActive.
void Scene::TearDown(SceneObject& object) {
  object.destroyQueued_ = true;
  const bool wasActive = object.activeInHierarchy_;
  object.activeInHierarchy_ = false;
  (void)wasActive;
  for (std::size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
  for (std::size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

void Scene::ProcessDestroys() {
  // Hooks run during destruction may destroy more; keep going until nothing is left.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentsToDestroy_);
    for (const auto& ref : components) {
      Component* component = ref.Get();
      if (component == nullptr) continue;
      TearDown(*component);
      auto& list = component->Object().components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const auto& held) { return held.get() == component; }),
                 list.end());
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(objectsToDestroy_);
    for (const auto& ref : objects) {
      if (SceneObject* object = ref.Get()) TearDown(*object);
    }
    // Frees the objects only after the hooks of the whole round have run, so those hooks can still
    // reach each other's objects.
    DetachAll(objects);
  }
  for (std::uint8_t list = 0; list < 3; ++list) {
    if (listHoles_[list] == 0) continue;
    auto& calls = lists_[list];
    // Moves the live entries to the front and renumbers them: A, hole, B becomes A, B, and B's
    // slot goes from 2 to 1.
    std::size_t kept = 0;
    for (Component* component : calls) {
      if (component == nullptr) continue;
      component->listSlot_[list] = static_cast<std::int32_t>(kept);
      calls[kept++] = component;
    }
    calls.resize(kept);
    listHoles_[list] = 0;
  }
}

// The old name and index stay until the hooks of the leaving objects have run. Children share the
// fate of their root.
void Scene::Clear(std::string name, int buildIndex) {
  for (auto& root : roots_) {
    if (!root->keptAcrossLoads_) QueueDestroy(*root);
  }
  ProcessDestroys();
  name_ = std::move(name);
  buildIndex_ = buildIndex;
}

}  // namespace engine
