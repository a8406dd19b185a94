#pragma once
// The minimap's own pictures, white for an image's colour to tint, each made once and
// shared: the heading arrow of the followed object, and the way to make such a picture.

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/UiSprite.h"

namespace engine {

// A white square picture `side` pixels across whose alpha is `coverage` (0 to 1) of each
// pixel; the pixel's top-left corner is passed, (0, 0) at the top-left of the picture.
UiSprite WhiteShapeSprite(int side, const std::function<float(int x, int y)>& coverage);

// An arrowhead pointing up its picture. A marker turns its icon by the map's heading minus
// its target's, so the arrow points up the screen on a turning map and along the heading on
// a north-up one.
const UiSprite& HeadingArrowSprite();

}  // namespace engine
