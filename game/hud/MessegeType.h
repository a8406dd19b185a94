#pragma once
// The kinds of in-game message; the gameplay dialog routes each to its panel.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class MessegeType : std::int32_t {
  None = 0,
  PickInfo = 1,
  DropInfo = 2,
  Warning = 3,
  CashRecived = 4,
  CashConsumed = 5,
  LevelComplete = 6,
  JobComplete = 7,
  LevelFailed = 8,
};

template <>
struct EnumNames<MessegeType> {
  static constexpr std::array<std::string_view, 9> kNames = {
      "None",         "PickInfo",      "DropInfo",    "Warning",    "CashRecived",
      "CashConsumed", "LevelComplete", "JobComplete", "LevelFailed"};
};

}  // namespace game
