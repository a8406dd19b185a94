#pragma once
// Something of the interface that draws: an image, a text. Its colour is the authored one;
// the tint is what buttons and toggles multiply it with to show their state. A raycast
// target catches touches, so that nothing below it gets them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

class Graphic : public Component, public UiDrawable {
 public:
  Vec4 Color() const { return color_; }
  void Color(Vec4 color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void Alpha(float alpha) { color_.a = alpha; }
  Vec4 Tint() const { return tint_; }
  void Tint(Vec4 tint) { tint_ = tint; }
  Vec4 DrawnColor() const { return color_ * tint_; }
  bool RaycastTarget() const { return raycastTarget_; }
  void RaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Vec4 color_{1.0f};
  Vec4 tint_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
