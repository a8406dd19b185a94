#pragma once
// Whether the director holds the bus at a platform while it serves the passengers.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class PlateformStatus : std::int32_t {
  None = 0,
  Holded = 1,
};

template <>
struct EnumNames<PlateformStatus> {
  static constexpr std::array<std::string_view, 2> kNames = {"None", "Holded"};
};

}  // namespace game
