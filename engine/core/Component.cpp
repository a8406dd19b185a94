/*
 * Connects a component to its scene and the engine's scheduler, which receives its routines and
 * delayed calls. Each delayed call is one record shared between this component's list and the
 * scheduler, so cancelling marks the record itself instead of calling the scheduler. Starting
 * either kind of work needs an object in a scene; otherwise an error is logged and nothing is
 * scheduled.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Routines and delayed calls are left out, so a copy takes over none of the original's pending
// work.
Component::Component(const Component& other)
    : Trackable(other), cloner_(other.cloner_), hooks_(other.hooks_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

// Valid only while the object is in a scene; neither pointer is checked here.
Engine& Component::GetEngine() const { return object_->GetScene()->GetEngine(); }

void Component::Enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Scene* scene = object_ ? object_->GetScene() : nullptr) scene->Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive object is refused, but enabled_ is not consulted; ScheduleCall does not ask for an
  // active object.
  if (object_ == nullptr || object_->GetScene() == nullptr || !object_->ActiveInHierarchy() ||
      tornDown_) {
    LogError("a routine cannot start on '{}': the object is not active in a scene",
             object_ ? object_->Name() : std::string("(no object)"));
    return {};
  }
  return GetEngine().GetScheduler().Start(std::move(routine), *this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // Uses the handle's own scheduler, so no scene is needed, and the empty handle from a refused
  // start does nothing.
  if (handle.state_ && handle.state_->scheduler) handle.state_->scheduler->Stop(handle.state_);
}

void Component::StopAllRoutines() {
  // Returning early spares a component without a scene the GetEngine call.
  if (routines_.empty()) return;
  GetEngine().GetScheduler().StopAll(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  ScheduleCall(std::move(name), delaySeconds, 0.0f, false, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  ScheduleCall(std::move(name), delaySeconds, repeatSeconds, true, std::move(call));
}

void Component::ScheduleCall(std::string name, float delaySeconds, float repeatSeconds,
                             bool repeating, std::function<void()> call) {
  if (object_ == nullptr || object_->GetScene() == nullptr || tornDown_) {
    LogError("'{}' cannot be called later: its component is not in a scene", name);
    return;
  }
  auto delayed = std::make_shared<DelayedCall>();
  delayed->owner = this;
  delayed->name = std::move(name);
  delayed->call = std::move(call);
  delayed->repeatSeconds = repeatSeconds;
  delayed->repeating = repeating;
  // The size before push_back is the index this record is about to take.
  delayed->ownerSlot = delayedCalls_.size();
  delayedCalls_.push_back(delayed);
  GetEngine().GetScheduler().Schedule(std::move(delayed), delaySeconds);
}

void Component::CancelInvoke() {
  for (auto& call : delayedCalls_) call->cancelled = true;
  delayedCalls_.clear();
}

void Component::CancelInvoke(std::string_view name) {
  auto& calls = delayedCalls_;
  for (auto& call : calls) {
    if (call->name == name) call->cancelled = true;
  }
  calls.erase(
      std::remove_if(calls.begin(), calls.end(), [](const auto& c) { return c->cancelled; }),
      calls.end());
  // Erasing moves later records down: when the middle of slots 0, 1, 2 is cancelled, the last must
  // change from 2 to 1.
  for (std::size_t i = 0; i < calls.size(); ++i) calls[i]->ownerSlot = i;
}

bool Component::IsInvoking() const { return !delayedCalls_.empty(); }

bool Component::IsInvoking(std::string_view name) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                     [&](const auto& call) { return call->name == name; });
}

}  // namespace engine
