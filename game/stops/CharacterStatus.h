#pragma once
// Where a passenger is in its journey between a stand and the bus.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class CharacterStatus : std::int32_t {
  None = 0,
  Waiting = 1,
  Walking = 2,
  InBus = 3,
  OnBusStand = 4,
};

template <>
struct EnumNames<CharacterStatus> {
  static constexpr std::array<std::string_view, 5> kNames = {"None", "Waiting", "Walking", "InBus",
                                                             "OnBusStand"};
};

}  // namespace game
