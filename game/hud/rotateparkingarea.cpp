/*
 * Turns its transform by a fixed step each update, whatever the frame time.
 */
#include "game/hud/rotateparkingarea.h"

#include "engine/core/Transform.h"

namespace game {

void rotateparkingarea::OnUpdate() {
  GetTransform().Rotate(engine::Vec3(0.0f, kDegreesPerFrame, 0.0f));
}

}  // namespace game
