/*
 * Converts interface rectangles and lengths into the ad network's terms, reading the screen's
 * height and density on each call.
 */
#include "game/ads/AdScreenSpace.h"

#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"

namespace game {

engine::Rect AdScreenRect(const engine::UiRect& rect) {
  const engine::Vec3 scale = rect.WorldScale();
  const engine::Vec3 position = rect.WorldPosition();
  const engine::Vec2 pivot = rect.Pivot();
  const float width = rect.LocalRect().width * scale.x;
  const float height = rect.LocalRect().height * scale.y;
  const float x = position.x - width * pivot.x;
  // Interface y grows upwards, so it is flipped. A rectangle 100 high with pivot y 0 at position 0
  // on a 1000 pixel screen gets y = 900.
  const float y =
      static_cast<float>(engine::Screen::Height()) - position.y - height * (1.0f - pivot.y);
  return {x, y, width, height};
}

float AdPixelsToDp(float px) { return px / (engine::Screen::Dpi() / kBaseDpi); }

float AdDpToPixels(float dp) { return engine::Screen::Dpi() / kBaseDpi * dp; }

}  // namespace game
