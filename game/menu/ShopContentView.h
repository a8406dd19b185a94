#pragma once
// On the cash shop's scrolling content: remembers where the content stood when the shop
// opened, so that closing the shop can put it back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace game {

class ShopContentView : public engine::Component {
 public:
  // The content's rectangle; its world position is its pivot's place on the screen.
  engine::Ref<engine::UiRect> _rectTransform;
  engine::Vec3 initPosition{0.0f};

  void OnCreate() override { Record(); }
  void OnEnable() override { Record(); }
  void RestPosition();

 private:
  void Record();
};

}  // namespace game
