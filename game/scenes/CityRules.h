#pragma once
// The limits the map must keep for the game's trips: the platform pool draws a pick-up
// strictly closer than kTripReach to where the bus is, then a drop at most kTripReach from
// the pick-up, leaving out the previous trip's pair.

namespace game::city {

inline constexpr int kMinimumPlatforms = 4;
inline constexpr float kTripReach = 1000.0f;
// A start point counts as on the road within this distance of a lane's centre line.
inline constexpr float kOnRoad = 3.0f;

}  // namespace game::city
