#pragma once
// The side of the bus that faces the platform being served: the side whose doors open.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class PlateFormOnDirection : std::int32_t {
  None = 0,
  Left = 1,
  Right = 2,
};

template <>
struct EnumNames<PlateFormOnDirection> {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Left", "Right"};
};

}  // namespace game
