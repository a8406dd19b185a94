/*
 * Gives each listed event kind a string literal, so the returned pointer stays valid and must not
 * be freed.
 */
#include "game/autoplay/AutoplayEvent.h"

namespace game {

const char* AutoplayEvent::KindName(Kind kind) {
  switch (kind) {
    case Kind::TripStarted:
      return "tripStarted";
    case Kind::PassengersBoarded:
      return "passengersBoarded";
    case Kind::TripDelivered:
      return "tripDelivered";
    case Kind::LevelComplete:
      return "levelComplete";
    case Kind::LevelFailed:
      return "levelFailed";
    case Kind::GaveUp:
      return "gaveUp";
  }
  // Reached only by a value outside the listed kinds.
  return "unknown";
}

}  // namespace game
