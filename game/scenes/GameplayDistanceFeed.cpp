/*
 * Each update copies the route's remaining length into a shared float, or 0 when the route
 * reference is empty.
 */
#include "game/scenes/GameplayDistanceFeed.h"

#include "game/navigation/RoadRoute.h"
#include "game/state/SharedFloat.h"

namespace game {

// Defined here, where RoadRoute is a complete type; the header only forward-declares it.
GameplayDistanceFeed::GameplayDistanceFeed() = default;
GameplayDistanceFeed::GameplayDistanceFeed(const GameplayDistanceFeed& other) = default;
GameplayDistanceFeed::~GameplayDistanceFeed() = default;

void GameplayDistanceFeed::OnUpdate() {
  const RoadRoute* route = _route.Get();
  SharedFloat& distance =
      _distance != nullptr ? *_distance : SharedFloat::Asset("DistanceToTarget");
  distance.Value(route != nullptr ? route->RemainingDistance() : 0.0f);
}

}  // namespace game
