#include "game/menu/ShopContentView.h"

#include "engine/core/Transform.h"

namespace game {

void ShopContentView::Record() {
  if (engine::Transform* rect = _rectTransform.Get()) initPosition = rect->Position();
}

void ShopContentView::RestPosition() {
  if (engine::Transform* rect = _rectTransform.Get()) rect->Position(initPosition);
}

}  // namespace game
