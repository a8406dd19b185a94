#pragma once
// Lays out a city of about 1.5 x 1.5 km from a seed: a grid of two-way streets, some of them
// bending, with a roundabout at every junction; platforms on both kerbs; buildings along the
// streets, trees and street furniture; start points on the lanes. The same seed gives the
// same city. Nodes come named by their number along their lane but unlinked: linking is the
// road-graph authoring's job.

#include <cstdint>

#include "game/scenes/CityMap.h"

namespace game::author {

CityMap GenerateCity(std::uint32_t seed);

}  // namespace game::author
