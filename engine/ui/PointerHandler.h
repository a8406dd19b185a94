#pragma once
// What a widget takes from mouse and touch pointers. The event system finds, for each kind
// of event, the first component up the hierarchy from the touched object that takes it.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  static constexpr std::int64_t kMouse = -1;
  std::int64_t pointerId = kMouse;  // the finger's id for touches
  Vec2 position{0.0f};              // screen pixels, bottom-left origin
  Vec2 delta{0.0f};                 // movement since the last event of this pointer
  Vec2 pressPosition{0.0f};
  Vec2 scrollDelta{0.0f};  // wheel turns, y positive away from the player
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual bool TakesPress() const { return false; }  // down, up and click
  virtual bool TakesDrag() const { return false; }
  virtual bool TakesScroll() const { return false; }
  virtual bool TakesSelection() const { return false; }
  // Drags from the press on, without waiting for the pointer to move a little (sliders).
  virtual bool DragsAtOnce() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
  virtual void OnScroll(const PointerEvent& /*event*/) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace engine
