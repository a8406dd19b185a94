/*
 * Turns each frame's mouse and touch state into calls on pointer handlers. A press raycasts, walks
 * up from the hit to find its handlers and stores them in a Pointer record; later moves and
 * releases find that record by id. Handlers are checked again on each move and release, so one
 * disabled midway gets no further calls. Enabled systems share one list, and only the one at its
 * front routes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {
namespace {

// Kept in the order of enabling: when the front one is disabled the next takes over, and one
// enabled again joins at the back.
std::vector<EventSystem*>& Routers() {
  static std::vector<EventSystem*> routers;
  return routers;
}

PointerHandler* HandlerOf(const Ref<Component>& component) {
  Component* target = component.Get();
  if (target == nullptr || !target->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(target);
}

PointerEvent MakeEvent(std::int64_t id, Vec2 position, Vec2 delta, Vec2 pressPosition) {
  PointerEvent event;
  event.pointerId = id;
  event.position = position;
  event.delta = delta;
  event.pressPosition = pressPosition;
  return event;
}

}  // namespace

// The nearest match wins, so a hit on a label inside a button reaches the button. A null object
// gives nullptr, which lets callers pass a raycast's result straight in.
Component* FindPointerHandler(SceneObject* object, bool (PointerHandler::*takes)() const) {
  for (; object != nullptr; object = object->Parent()) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component& component = object->ComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      auto* handler = dynamic_cast<PointerHandler*>(&component);
      if (handler != nullptr && (handler->*takes)()) return &component;
    }
  }
  return nullptr;
}

void EventSystem::OnEnable() { Routers().push_back(this); }

void EventSystem::OnDisable() {
  std::erase(Routers(), this);
  // Forgotten pointers have no record left, so their later moves and releases do nothing.
  pointers_.clear();
}

void EventSystem::OnUpdate() {
  if (Routers().empty() || Routers().front() != this) return;
  Process(Input::Current(),
          {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

// Objects are visited in drawing order, so each later hit replaces the earlier one and the last is
// the topmost. Points outside a visit's clip rectangle cannot hit it.
SceneObject* EventSystem::Raycast(Vec2 point, Vec2 screenPixels) const {
  const Scene* scene = Object().GetScene();
  if (scene == nullptr) return nullptr;
  const SceneObject* hit = nullptr;
  ForEachUiObject(*scene, screenPixels, [&](const UiVisit& visit) {
    if (visit.clip && !visit.clip->Contains(point)) return;
    for (const Graphic* graphic : visit.object.GetComponents<Graphic>()) {
      if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
      const Rect rect = visit.placement.WorldRect();
      if (rect.width > 0.0f && rect.height > 0.0f && rect.Contains(point)) hit = &visit.object;
    }
  });
  return const_cast<SceneObject*>(hit);
}

void EventSystem::Select(Component* handler) {
  if (selected_.Get() == handler) return;
  if (PointerHandler* old = HandlerOf(selected_)) {
    // Cleared before the callback, so that a handler which calls Select(nullptr) from OnDeselect()
    // returns at once instead of being deselected twice.
    selected_.Reset();
    old->OnDeselect();
  }
  selected_ = handler;
  if (PointerHandler* now = HandlerOf(selected_)) now->OnSelect();
}

// The result points into the vector, so it is good only until a pointer is added or erased.
EventSystem::Pointer* EventSystem::Find(std::int64_t id) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [id](const Pointer& p) { return p.id == id; });
  return it != pointers_.end() ? &*it : nullptr;
}

void EventSystem::Process(const Input& input, Vec2 screenPixels) {
  if (const Component* selected = selected_.Get();
      selected != nullptr && !selected->IsActiveAndEnabled()) {
    Select(nullptr);
  }
  if (input.MousePresent()) {
    const Vec2 position = input.MousePosition();
    // Press, move and release run in this order so that a click begun and ended within one frame
    // still works. The move also runs on the releasing frame, so a last jump past the threshold
    // becomes a drag and not a click.
    if (input.GetMouseButtonDown(0)) Press(PointerEvent::kMouse, position, screenPixels);
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) Move(PointerEvent::kMouse, position);
    if (input.GetMouseButtonUp(0)) Release(PointerEvent::kMouse, position, true, screenPixels);
    if (input.MouseScrollDelta() != Vec2(0.0f))
      Scroll(position, input.MouseScrollDelta(), screenPixels);
  }
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (touch.phase == TouchPhase::Began) Press(touch.fingerId, touch.position, screenPixels);
    Move(touch.fingerId, touch.position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // A cancelled touch still ends its press and drag, but may not click.
      Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended, screenPixels);
    }
  }
}

void EventSystem::Press(std::int64_t id, Vec2 position, Vec2 screenPixels) {
  if (Find(id) != nullptr) Release(id, position, false, screenPixels);  // a press never released
  SceneObject* hit = Raycast(position, screenPixels);
  // Press and drag targets are sought separately: for a button in a scroll view, the button can
  // take the press and the view the drag.
  Pointer pointer{id, FindPointerHandler(hit, &PointerHandler::TakesPress),
                  FindPointerHandler(hit, &PointerHandler::TakesDrag), position, position};
  // A press over nothing selectable passes nullptr and so clears the selection.
  Select(FindPointerHandler(hit, &PointerHandler::TakesSelection));
  const PointerEvent event = MakeEvent(id, position, Vec2(0.0f), position);
  if (PointerHandler* press = HandlerOf(pointer.press)) press->OnPointerDown(event);
  // Such a drag skips the threshold. As `dragging` is already set, Move() does not take the press
  // away, and the release can still click.
  if (PointerHandler* drag = HandlerOf(pointer.drag); drag != nullptr && drag->DragsAtOnce()) {
    pointer.dragging = true;
    drag->OnBeginDrag(event);
  }
  pointers_.push_back(pointer);
}

void EventSystem::Move(std::int64_t id, Vec2 position) {
  Pointer* pointer = Find(id);
  if (pointer == nullptr) return;
  const Vec2 delta = position - pointer->last;
  pointer->last = position;
  PointerHandler* drag = HandlerOf(pointer->drag);
  // With no drag target, the pointer stays clickable however far it moves.
  if (drag == nullptr) return;
  const PointerEvent event = MakeEvent(id, position, delta, pointer->pressPosition);
  // Measured from the press and not from the last position, so slow small steps add up. From (100,
  // 100) to (106, 108) is exactly 10 pixels, which starts a drag.
  if (!pointer->dragging && glm::length(position - pointer->pressPosition) >= kDragThreshold) {
    pointer->dragging = true;
    drag->OnBeginDrag(event);
    // The drag takes the pointer from whatever it pressed.
    if (pointer->press.Get() != pointer->drag.Get()) {
      if (PointerHandler* press = HandlerOf(pointer->press)) press->OnPointerUp(event);
      pointer->press.Reset();
    }
    // Also covers a component that takes both press and drag: it keeps the press and gets its
    // pointer-up on release, but no click.
    pointer->clickable = false;
  }
  if (pointer->dragging && delta != Vec2(0.0f)) drag->OnDrag(event);
}

void EventSystem::Release(std::int64_t id, Vec2 position, bool mayClick, Vec2 screenPixels) {
  Pointer* found = Find(id);
  if (found == nullptr) return;
  // Copied because the erase invalidates `found`. The record goes before the callbacks run, so
  // they find the pointer already released.
  const Pointer pointer = *found;
  std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
  const PointerEvent event = MakeEvent(id, position, Vec2(0.0f), pointer.pressPosition);
  if (PointerHandler* press = HandlerOf(pointer.press)) {
    press->OnPointerUp(event);
    // Compares handlers, not hit objects, so releasing over another child of the same button still
    // counts as inside.
    const bool inside = FindPointerHandler(Raycast(position, screenPixels),
                                           &PointerHandler::TakesPress) == pointer.press.Get();
    if (mayClick && pointer.clickable && inside) press->OnPointerClick(event);
  }
  if (PointerHandler* drag = HandlerOf(pointer.drag); drag != nullptr && pointer.dragging) {
    drag->OnEndDrag(event);
  }
}

void EventSystem::Scroll(Vec2 position, Vec2 delta, Vec2 screenPixels) {
  Component* target =
      FindPointerHandler(Raycast(position, screenPixels), &PointerHandler::TakesScroll);
  if (target == nullptr) return;
  PointerEvent event = MakeEvent(PointerEvent::kMouse, position, Vec2(0.0f), position);
  event.scrollDelta = delta;
  // The cast cannot fail here, since FindPointerHandler() returns only components that passed the
  // same cast.
  dynamic_cast<PointerHandler*>(target)->OnScroll(event);
}

}  // namespace engine
