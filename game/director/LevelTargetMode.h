#pragma once
// What a level asks of the player. Only CashTarget plays differently (trips drawn at random
// until the level's cash target is earned); every other kind plays its authored list of
// sub-missions in order.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class LevelTargetMode : std::int32_t {
  None = 0,
  TimeTarget = 1,
  CashTarget = 2,
  PassengerTarget = 3
};

template <>
struct EnumNames<LevelTargetMode> {
  static constexpr std::array<std::string_view, 4> kNames = {"None", "TimeTarget", "CashTarget",
                                                             "PassengerTarget"};
};

}  // namespace game
