/*
 * Records the content's world position on creation and on each enable, for RestPosition to put
 * back.
 */
#include "game/menu/ShopContentView.h"

#include "engine/ui/UiRect.h"

namespace game {

void ShopContentView::Record() {
  if (engine::UiRect* rect = _rectTransform.Get()) initPosition = rect->WorldPosition();
}

void ShopContentView::RestPosition() {
  if (engine::UiRect* rect = _rectTransform.Get()) rect->WorldPosition(initPosition);
}

}  // namespace game
