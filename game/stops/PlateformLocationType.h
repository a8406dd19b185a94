#pragma once
// The part a platform plays in the current trip: none, passengers board, or passengers alight.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class PlateformLocationType : std::int32_t {
  None = 0,
  Pickup = 1,
  Drop = 2,
};

template <>
struct EnumNames<PlateformLocationType> {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Pickup", "Drop"};
};

}  // namespace game
