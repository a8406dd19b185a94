#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill bar (and a handle,
// when it has one) and set by pressing or dragging along it. Values are always held to the
// range, and to whole numbers when asked.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class SliderDirection : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3
};

class Slider : public Selectable {
 public:
  float MinValue() const { return minValue_; }
  void MinValue(float value);
  float MaxValue() const { return maxValue_; }
  void MaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void WholeNumbers(bool whole);
  float Value() const { return value_; }
  // Held to the range; listeners hear of a change.
  void Value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void NormalizedValue(float normalized);
  SliderDirection Direction() const { return direction_; }
  void Direction(SliderDirection direction);

  // The bar stretched from the start to the value, and the knob at the value; both lie in
  // the slider's track (the bar's parent rectangle).
  UiRect* FillRect() const { return fillRect_.Get(); }
  void FillRect(UiRect* rect);
  UiRect* HandleRect() const { return handleRect_.Get(); }
  void HandleRect(UiRect* rect);

  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void FollowPointer(Vec2 screenPoint);
  void UpdateVisuals();
  bool Reversed() const;
  int Axis() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<UiRect> fillRect_;
  Ref<UiRect> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
