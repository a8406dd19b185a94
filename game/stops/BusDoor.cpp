/*
 * Looks up a door's bus once, for passengers to read when they board.
 */
#include "game/stops/BusDoor.h"

#include "game/stops/BusManager.h"

namespace game {

BusDoor::BusDoor(const BusDoor& other) = default;

void BusDoor::OnFirstFrame() { _busManager = Object().GetComponentInParent<game::BusManager>(); }

}  // namespace game
