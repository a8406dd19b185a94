#pragma once
// Clips everything below its object to its rectangle (a scroll view's window).

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
