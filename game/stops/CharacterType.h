#pragma once
// A passenger's kind; None passengers have no walk animation control.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class CharacterType : std::int32_t {
  None = 0,
  Man = 1,
  Women = 2,
};

template <>
struct EnumNames<CharacterType> {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Man", "Women"};
};

}  // namespace game
