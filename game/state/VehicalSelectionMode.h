#pragma once
// Why the bus selection is open: it decides the play button offered and where going back leads.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class VehicalSelectionMode : std::int32_t {
  None = 0,
  FromMainMenu = 1,
  FromFreeMode = 2,
  FromLevelMode = 3,
};

template <>
struct EnumNames<VehicalSelectionMode> {
  static constexpr std::array<std::string_view, 4> kNames = {"None", "FromMainMenu", "FromFreeMode",
                                                             "FromLevelMode"};
};

}  // namespace game
