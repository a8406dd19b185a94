#pragma once
// The fade patterns an image can play when its scene starts.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class FadeAction : std::int32_t {
  FadeIn = 0,
  FadeOut = 1,
  FadeInAndOut = 2,
  FadeOutAndIn = 3
};

template <>
struct EnumNames<FadeAction> {
  static constexpr std::array<std::string_view, 4> kNames = {"FadeIn", "FadeOut", "FadeInAndOut",
                                                             "FadeOutAndIn"};
};

}  // namespace game
