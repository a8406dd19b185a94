#pragma once
// A scroll view: content larger than its window, moved by dragging it (buttons on it still
// take taps; a drag takes the pointer from them) or by the mouse wheel, held so that the
// window never shows past the content's edges, and gliding on a little after a flick.

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
 public:
  // Reference units a wheel notch moves the content, at sensitivity 1.
  static constexpr float kWheelStep = 40.0f;

  // The content is a child of the window (by default the scroll view's own rectangle).
  UiRect* Content() const { return content_.Get(); }
  void Content(UiRect* content) { content_ = content; }
  UiRect* Viewport() const;
  void Viewport(UiRect* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void Horizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void Vertical(bool on) { vertical_ = on; }
  float ScrollSensitivity() const { return sensitivity_; }
  void ScrollSensitivity(float sensitivity) { sensitivity_ = sensitivity; }
  bool Inertia() const { return inertia_; }
  void Inertia(bool on) { inertia_ = on; }
  // The share of the speed a glide keeps after a second.
  float DecelerationRate() const { return decelerationRate_; }
  void DecelerationRate(float rate) { decelerationRate_ = rate; }

  // (0, 0) shows the content's bottom-left corner, (1, 1) its top-right.
  Vec2 NormalizedPosition() const;
  void NormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0.0f); }
  UiEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;
  void OnLateUpdate() override;

 private:
  struct Bounds {
    Rect view;     // the window, in its own units
    Rect content;  // the content, in the window's units
    Vec2 unitsPerPixel{1.0f};
  };
  bool Measure(Bounds& bounds) const;
  // Moves the content by `offset` window units on the scrolling axes, held inside the edges.
  void MoveContent(Vec2 offset);

  Ref<UiRect> content_;
  Ref<UiRect> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  float sensitivity_ = 1.0f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vec2 velocity_{0.0f};
  bool dragging_ = false;
  UiEvent<Vec2> onValueChanged_;
};

}  // namespace engine
