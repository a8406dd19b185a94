#pragma once
// A marker icon's animation. The minimap shares the type: its icons play these effects.

#include "engine/minimap/IconEffect.h"

namespace game {

using ItemEffect = engine::IconEffect;

}  // namespace game
