#pragma once
// The content checks of the tool's validate command. Each problem is one line,
// "file:line: object: problem".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/CityMap.h"

namespace game {
class ContentFile;
}

namespace game::author {

// Every file the game reads from DIR, each missing one a problem: every map in DIR/maps, the
// levels in DIR/levels/levels.json against DIR/maps/city.json and the stands' slots, and the
// catalogue, the passengers, the platform layout, the state, the ad settings and the outside
// addresses as the game reads them.
std::vector<std::string> ValidateContent(const std::filesystem::path& directory);

// The levels against a map: every platform a level names is on the map, every sub-mission
// list holds an entry, every start point lies on a lane, no trip sends the bus to the platform
// it already stands at (a first pick-up where the sub-mission before drops, one pick-up twice
// in a row), no trip asks for more passengers than `standSlots` (when known); and the levels'
// own reading rules.
std::vector<std::string> ValidateLevels(const ContentFile& levels, const CityMap& map,
                                        std::optional<std::size_t> standSlots = std::nullopt);

// Whether a point lies within reach of a lane's centre line.
bool OnRoad(const CityMap& map, engine::Vec3 point, float reach);

}  // namespace game::author
