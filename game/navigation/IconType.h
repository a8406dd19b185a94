#pragma once
// The kind of a trip-target marker: the director removes markers by kind when it serves a
// pick-up or a drop-off.

#include <cstdint>

namespace game {

enum class IconType : std::int32_t { None = 0, Pick = 1, Drop = 2 };

}  // namespace game
