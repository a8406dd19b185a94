#pragma once
// The bus's occupancy: not yet in service, carrying a pick-up, or free.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class VehicalStatus : std::int32_t {
  None = 0,
  Occupied = 1,
  Vacant = 2,
};

template <>
struct EnumNames<VehicalStatus> {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Occupied", "Vacant"};
};

}  // namespace game
