#pragma once
// The common ground of buttons, sliders, toggles and text fields: whether the player can
// use it, and the tint its target graphic shows for that (normal, pressed, disabled). A
// widget that cannot be used still catches touches; it just does nothing with them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

struct ColorBlock {
  Vec4 normal{1.0f};
  Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void Interactable(bool interactable);
  // Usable now: interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  Graphic* TargetGraphic() const;
  void TargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return colors_; }
  void Colors(const ColorBlock& colors);
  bool IsPressed() const { return pressed_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void RefreshTint();

 private:
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
