/*
 * Holds the usable and pressed state that widgets share and turns it into a tint on one graphic.
 * The setters, enable hooks and pointer handlers change fields and then call RefreshTint, which
 * picks a colour from the fields as they stand, so state has to be written before that call.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Interactable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  RefreshTint();
}

void Selectable::TargetGraphic(Graphic* graphic) {
  // The graphic being let go returns to white, or it would keep the last state's tint. This has to
  // run before targetGraphic_ is overwritten.
  if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) old->Tint(Vec4(1.0f));
  targetGraphic_ = graphic;
  RefreshTint();
}

void Selectable::Colors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshTint();
}

Graphic* Selectable::TargetGraphic() const {
  // Without one wired, the graphic on its own object shows its state.
  return targetGraphic_ ? targetGraphic_.Get() : GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  if (!interactable_) {
    graphic->Tint(colors_.disabled);
  } else if (pressed_) {
    graphic->Tint(colors_.pressed);
  } else {
    graphic->Tint(colors_.normal);
  }
}

}  // namespace engine
