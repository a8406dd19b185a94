#pragma once
// The main menu's screens: the one that is open, or the one the menu opens on its first frame.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/EnumNames.h"

namespace game {

enum class MenuScreenSelectionMode : std::int32_t {
  None = 0,
  Avatar = 1,
  Menu = 2,
  Free = 3,
  Level = 4,
  Vehical = 5,
  Setting = 6,
  Shop = 7,
  More = 8,
  Credits = 9,
  Share = 10,
  Rating = 11,
  Quit = 12,
};

template <>
struct EnumNames<MenuScreenSelectionMode> {
  static constexpr std::array<std::string_view, 13> kNames = {
      "None", "Avatar", "Menu",    "Free",  "Level",  "Vehical", "Setting",
      "Shop", "More",   "Credits", "Share", "Rating", "Quit"};
};

}  // namespace game
