#pragma once
// The banner sizes an ad settings asset may prefer.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class BannerSize : std::int32_t {
  Banner = 0,
  MediumRectangle = 1,
  IABBanner = 2,
  Leaderboard = 3,
  SmartBanner = 4
};

template <>
struct EnumNames<BannerSize> {
  static constexpr std::array<std::string_view, 5> kNames{"Banner", "MediumRectangle", "IABBanner",
                                                          "Leaderboard", "SmartBanner"};
};

}  // namespace game
