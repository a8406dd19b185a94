#pragma once
// Which fixed camera point of the bus the chase camera looks from in its fixed mode. The
// numbers match the chase camera's own camera points.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class CameraFace : std::int32_t { None = 0, Back = 1, Left = 2, Right = 3, Front = 4 };

template <>
struct EnumNames<CameraFace> {
  static constexpr std::array<std::string_view, 5> kNames = {"None", "Back", "Left", "Right",
                                                             "Front"};
};

}  // namespace game
