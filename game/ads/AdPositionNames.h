#pragma once
// The primary network's banner anchors as the ad settings file spells them.

#include <array>
#include <string_view>

#include "engine/ads/AdSize.h"
#include "game/state/EnumNames.h"

namespace game {

template <>
struct EnumNames<engine::AdPosition> {
  static constexpr std::array<std::string_view, 7> kNames{
      "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

}  // namespace game
