#pragma once
// Where an interface rectangle stands for the ad network: its top-left corner and size in
// screen pixels measured from the top-left corner of the screen, and the conversion between
// pixels and the network's density-independent units (one unit is a pixel at 160 dpi). The
// rectangle is expected on a screen-space canvas, whose world positions are pixels.

#include "engine/ui/Rect.h"

namespace engine {
class UiRect;
}

namespace game {

// The screen density at which one pixel is one density-independent unit.
inline constexpr float kBaseDpi = 160.0f;

// x, y: the top-left corner; width, height: the size; all in pixels.
engine::Rect AdScreenRect(const engine::UiRect& rect);
float AdPixelsToDp(float px);
float AdDpToPixels(float dp);

}  // namespace game
