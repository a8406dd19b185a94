#pragma once
// How a minimap icon moves while it shows. The values are the ones the icon's animation
// controller is driven with (see MinimapMarker), and the ones the game's content stores.

#include <cstdint>

namespace engine {

enum class IconEffect : std::int32_t { Pulsing = 0, Fade = 1, None = 2 };

}  // namespace engine
