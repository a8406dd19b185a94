/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. A press or drag becomes a fraction of the track in FollowPointer, then a value in
 * NormalizedValue, and ends in Set, which clamps, stores, redraws and notifies. Set returns early
 * when the clamped value is unchanged, so the range setters also redraw on their own.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::MinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::MaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Needed even when the value stays: with a minimum of 0 and a value of 5, raising the maximum
  // from 10 to 20 moves the fraction from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::WholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::Direction(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::FillRect(UiRect* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::HandleRect(UiRect* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // std::clamp requires low <= high, so the limits are sorted and a minimum above the maximum
  // still works.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  // Inverted limits work too, as both differences turn negative: from 10 to 0, a value of 4 gives
  // -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::NormalizedValue(float normalized) {
  Value(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
             ? 0
             : 1;
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Axis();
  if (UiRect* fill = fillRect_.Get()) {
    Vec2 low(0.0f);
    Vec2 high(1.0f);
    if (Reversed()) {
      // At t = 0.25 a reversed bar spans 0.75 to 1, and a plain one 0 to 0.25.
      low[axis] = 1.0f - t;
    } else {
      high[axis] = t;
    }
    fill->AnchorMin(low);
    fill->AnchorMax(high);
  }
  if (UiRect* handle = handleRect_.Get()) {
    Vec2 low(0.0f);
    Vec2 high(1.0f);
    low[axis] = high[axis] = Reversed() ? 1.0f - t : t;
    handle->AnchorMin(low);
    handle->AnchorMax(high);
  }
}

void Slider::FollowPointer(Vec2 screenPoint) {
  // The track: the bar's or the knob's parent, or the slider itself.
  const UiRect* moving = fillRect_ ? fillRect_.Get() : handleRect_.Get();
  const SceneObject* track = moving != nullptr && moving->Object().Parent() != nullptr
                                 ? moving->Object().Parent()
                                 : &Object();
  const Rect screen = PlacementOf(*track).WorldRect();
  const int axis = Axis();
  const float length = screen.Size()[axis];
  // A track without length would mean dividing by zero, so the value is left alone.
  if (length <= 0.0f) return;
  float t = std::clamp((screenPoint[axis] - screen.Min()[axis]) / length, 0.0f, 1.0f);
  // Mirrors the flip in UpdateVisuals, so the bar's moving end lands under the pointer.
  if (Reversed()) t = 1.0f - t;
  NormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace engine
