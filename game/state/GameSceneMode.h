#pragma once
// The scene the game is in or is going to.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class GameSceneMode : std::int32_t {
  None = 0,
  Splash = 1,
  MainMenu = 2,
  GamePlay = 3,
};

template <>
struct EnumNames<GameSceneMode> {
  static constexpr std::array<std::string_view, 4> kNames = {"None", "Splash", "MainMenu",
                                                             "GamePlay"};
};

}  // namespace game
