#pragma once
// Which game the player chose: free driving or the numbered levels.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class GameMode : std::int32_t {
  None = 0,
  FreeMode = 1,
  LevelsMode = 2,
};

template <>
struct EnumNames<GameMode> {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "FreeMode", "LevelsMode"};
};

}  // namespace game
