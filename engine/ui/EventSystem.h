#pragma once
// Routes the mouse and the touches to the interface each frame. A press goes to the
// topmost raycast target under the pointer (the last drawn); releasing it over the same
// widget clicks it. Moving a pressed pointer beyond the drag threshold starts a drag, which
// takes the pointer from a button (so a scroll view can be dragged by its buttons). A press
// selects the text field under it, and deselects the one before. Inactive objects and
// disabled components take nothing.
//
// A scene needs one; a canvas adds one on its first frame when the scene has none. Only the
// first enabled one routes.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Input;
class Scene;

class EventSystem : public Component {
 public:
  static constexpr float kDragThreshold = 10.0f;  // screen pixels

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  // One frame of routing from `input` on a screen of `screenPixels`.
  void Process(const Input& input, Vec2 screenPixels);

  // The object whose graphic is topmost under a screen point, or nullptr.
  SceneObject* Raycast(Vec2 point, Vec2 screenPixels) const;

  Component* Selected() const { return selected_.Get(); }
  void Select(Component* handler);

 private:
  struct Pointer {
    std::int64_t id;
    Ref<Component> press;
    Ref<Component> drag;
    Vec2 pressPosition{0.0f};
    Vec2 last{0.0f};
    bool dragging = false;
    bool clickable = true;
  };
  Pointer* Find(std::int64_t id);
  void Press(std::int64_t id, Vec2 position, Vec2 screenPixels);
  void Move(std::int64_t id, Vec2 position);
  void Release(std::int64_t id, Vec2 position, bool mayClick, Vec2 screenPixels);
  void Scroll(Vec2 position, Vec2 delta, Vec2 screenPixels);

  std::vector<Pointer> pointers_;
  Ref<Component> selected_;
};

// The first enabled component on `object` or above it that takes what `takes` asks.
Component* FindPointerHandler(SceneObject* object, bool (PointerHandler::*takes)() const);

}  // namespace engine
