#pragma once
// Marks an animated object in the scenes; it has no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class myanimators : public engine::Component {};

}  // namespace game
