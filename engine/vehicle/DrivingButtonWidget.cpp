/*
 * Passes pointer events on the on-screen controls to a shared DrivingButtons, which keeps the
 * actual state. The widgets hold only a reference to it, and do nothing with it once it is gone.
 */
#include "engine/vehicle/DrivingButtonWidget.h"

#include "engine/ui/UiRect.h"

namespace engine {

void DrivingButtonWidget::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (DrivingButtons* buttons = buttons_.Get(); buttons != nullptr && IsInteractable()) {
    buttons->Hold(control_, true);
  }
}

void DrivingButtonWidget::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  // Not tied to IsInteractable, unlike the press, so a control made non-interactable under a
  // finger still lets go.
  if (DrivingButtons* buttons = buttons_.Get()) buttons->Hold(control_, false);
}

void DrivingButtonWidget::OnDisable() {
  // A hidden pedal must not stay pressed.
  if (DrivingButtons* buttons = buttons_.Get()) buttons->Hold(control_, false);
  Selectable::OnDisable();
}

void SteeringWheelWidget::OnBeginDrag(const PointerEvent& event) {
  if (DrivingButtons* buttons = buttons_.Get()) {
    buttons->BeginWheelDrag(PlacementOf(Object()).WorldRect().Center(), event.position);
  }
}

void SteeringWheelWidget::OnDrag(const PointerEvent& event) {
  if (DrivingButtons* buttons = buttons_.Get()) buttons->DragWheel(event.position);
}

void SteeringWheelWidget::OnEndDrag(const PointerEvent& /*event*/) {
  if (DrivingButtons* buttons = buttons_.Get()) buttons->EndWheelDrag();
}

void SteeringWheelWidget::OnDisable() {
  // Ends the drag when the wheel is hidden; otherwise it would count as held and not return to
  // centre.
  if (DrivingButtons* buttons = buttons_.Get()) buttons->EndWheelDrag();
}

}  // namespace engine
