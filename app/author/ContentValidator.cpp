/*
 * Checks a whole content folder and gathers the problems of its files as text. ValidateContent
 * reads the maps, keeps the city map, loads the levels for their count, hands that count to
 * ValidateGameFiles and gets the stand's slot count back, and only then checks the levels against
 * map and slots. ValidateLevels works in two stages: LevelChecks looks at the JSON itself and can
 * report many problems, and when it finds none, ReadAsTheGameDoes feeds the levels to the game's
 * LevelsCollector in a throwaway scene.
 */
#include "app/author/ContentValidator.h"

#include "app/author/ContentFilesCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/director/LevelsCollector.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/scenes/CityMapFile.h"
#include "game/scenes/CityRules.h"
#include "game/state/ContentFile.h"
#include "game/stops/BusPlateForm.h"

namespace game::author {
namespace {

using Pointer = ContentFile::Pointer;

// Projects p onto the line through a and b and clamps the result to the piece: for a=(0,0,0),
// b=(10,0,0), p=(12,0,0), t is 1.2, clamped to 1, and the distance is 2. The floor of 1e-6 avoids
// dividing by zero when both ends coincide; t is then 0 and the distance is measured to a.
float DistanceToPiece(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return engine::Distance(p, a + ab * t);
}

// Holds the file and the map by reference, so both must outlive it. Problems gather in problems_
// and are never cleared, so one object serves one Run.
class LevelChecks {
 public:
  LevelChecks(const ContentFile& file, const CityMap& map, std::optional<std::size_t> standSlots)
      : file_(file), map_(map), standSlots_(standSlots) {}

  std::vector<std::string> Run() {
    if (!file_.Json().is_object()) {
      Report(Pointer(), "levels", "must be an object with FreeModeLevel and Levels");
      return problems_;
    }
    const Pointer free("/FreeModeLevel");
    if (Has(free)) {
      CheckStart(free / "StartPoint", "free-mode level");
    } else {
      Report(free, "levels", "there is no FreeModeLevel");
    }
    const Pointer list("/Levels");
    if (!Has(list) || !file_.Json().at(list).is_array() || file_.Json().at(list).empty()) {
      Report(list, "Levels", "must list at least one level");
      return problems_;
    }
    // Pointers count from 0, messages from 1: /Levels/0 is called level 1.
    for (std::size_t i = 0; i < file_.Json().at(list).size(); ++i) CheckLevel(list / i, i + 1);
    return problems_;
  }

 private:
  bool Has(const Pointer& at) const { return file_.Json().contains(at); }

  void Report(const Pointer& at, const std::string& object, const std::string& problem) {
    problems_.push_back(ProblemAt(file_, at, object, problem));
  }

  // More passengers than a stand has slots never all find a place to wait.
  void CheckPassengers(const Pointer& point, const std::string& object) {
    const Pointer at = point / "PassengerToPick";
    // Without a known slot count there is nothing to compare with. A value that is not an integer
    // is passed over here too.
    if (!standSlots_ || !Has(at) || !file_.Json().at(at).is_number_integer()) return;
    const long long count = file_.Json().at(at).get<long long>();
    if (count > static_cast<long long>(*standSlots_)) {
      Report(at, object,
             fmt::format("PassengerToPick {} is more than the {} slots of a stand", count,
                         *standSlots_));
    }
  }

  void CheckStart(const Pointer& at, const std::string& object) {
    const Pointer position = at / "Position";
    if (!Has(position)) return;  // the levels' own reading rules say so
    const auto& value = file_.Json().at(position);
    // The middle value is not tested because the height is replaced by 0 and plays no part in the
    // distance to a lane.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[2].is_number())
      return;
    const engine::Vec3 point{value[0].get<float>(), 0.0f, value[2].get<float>()};
    if (!OnRoad(map_, point, city::kOnRoad)) {
      Report(position, object,
             fmt::format("the start point ({:g}, {:g}) is not on a lane of the map (more than {:g} "
                         "m from every lane)",
                         point.x, point.z, city::kOnRoad));
    }
  }

  void CheckLevel(const Pointer& at, std::size_t number) {
    const std::string object = fmt::format("level {}", number);
    CheckStart(at / "StartPoint", object);
    const Pointer points = at / "LocationPoints";
    if (!Has(points) || !file_.Json().at(points).is_array() || file_.Json().at(points).empty()) {
      Report(Has(points) ? points : at, object, "its sub-mission list (LocationPoints) is empty");
      return;
    }
    // Carries the drop of one sub-mission to the first pick-up of the next. It starts empty for
    // each level, so nothing is compared across levels.
    std::string previousDrop;
    for (std::size_t p = 0; p < file_.Json().at(points).size(); ++p) {
      const std::string pointObject = fmt::format("level {}, sub-mission {}", number, p + 1);
      const Pointer point = points / p;
      CheckPassengers(point, pointObject);
      if (Has(point / "Pick") && file_.Json().at(point / "Pick").is_array()) {
        std::string previousPick;
        for (std::size_t k = 0; k < file_.Json().at(point / "Pick").size(); ++k) {
          const Pointer pick = point / "Pick" / k;
          CheckPlatform(pick, pointObject, "Pick");
          // Names and numbers are both resolved to a name, so a drop given as 3 matches a pick-up
          // that names the third platform.
          const std::string name = PlatformName(pick);
          // The bus already stands at the platform it should drive to next: it never arrives there.
          if (!name.empty() && k == 0 && name == previousDrop) {
            Report(pick, pointObject,
                   fmt::format("its first pick-up '{}' is where the sub-mission before drops; the "
                               "bus is already there",
                               name));
          }
          // Only neighbours are compared: A, B, A passes, while A, A is reported at the second
          // entry.
          if (!name.empty() && k > 0 && name == previousPick) {
            Report(pick, pointObject,
                   fmt::format("Pick names '{}' twice in a row; the bus is already there", name));
          }
          previousPick = name;
        }
      }
      // Cleared before the Drop is looked at, so a sub-mission without one does not leave an older
      // drop to be compared with the next pick-up.
      previousDrop.clear();
      if (Has(point / "Drop")) {
        CheckPlatform(point / "Drop", pointObject, "Drop");
        previousDrop = PlatformName(point / "Drop");
      }
    }
  }

  // The map's name of the platform a level names by name or number; empty when there is none.
  std::string PlatformName(const Pointer& at) const {
    // A string is returned as written, known to the map or not; CheckPlatform reports unknown
    // names. Numbers count from 1, so 1 is platforms[0], and a number out of range gives an empty
    // string, which CheckLevel leaves out of its comparisons.
    const auto& value = file_.Json().at(at);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) {
      const long long number = value.get<long long>();
      if (number >= 1 && number <= static_cast<long long>(map_.platforms.size())) {
        return map_.platforms[static_cast<std::size_t>(number - 1)].name;
      }
    }
    return {};
  }

  // Reports a name or number that the map cannot resolve; a value of another type passes here
  // without a report.
  void CheckPlatform(const Pointer& at, const std::string& object, const char* field) {
    const auto& value = file_.Json().at(at);
    // The empty case is split off because front() and back() need at least one platform.
    const std::string range =
        map_.platforms.empty()
            ? "the map has no platforms"
            : fmt::format("it has {} platforms, '{}' to '{}'", map_.platforms.size(),
                          map_.platforms.front().name, map_.platforms.back().name);
    if (value.is_string()) {
      const std::string name = value.get<std::string>();
      const bool found =
          std::any_of(map_.platforms.begin(), map_.platforms.end(),
                      [&](const CityMap::Platform& platform) { return platform.name == name; });
      if (!found)
        Report(at, object,
               fmt::format("{} names platform '{}', which the map does not have ({})", field, name,
                           range));
    } else if (value.is_number_integer()) {
      const long long number = value.get<long long>();
      if (number < 1 || number > static_cast<long long>(map_.platforms.size())) {
        Report(at, object,
               fmt::format("{} names platform number {}, which the map does not have ({})", field,
                           number, range));
      }
    }
  }

  const ContentFile& file_;
  const CityMap& map_;
  std::optional<std::size_t> standSlots_;
  std::vector<std::string> problems_;
};

// The levels as the game reads them, against a pool of the map's platform names: the rules
// of the level records themselves (target modes, rewards, time limits, ...).
std::vector<std::string> ReadAsTheGameDoes(const ContentFile& file, const CityMap& map) {
  // The engine and its scene live only for this call; what survives is the error's text.
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  engine::SceneObject& poolObject = scene.CreateObject("Platforms");
  auto& pool = poolObject.AddComponent<PlatformInstanceManager>();
  for (const CityMap::Platform& platform : map.platforms) {
    // One child per platform gives the pool's object the same names in the same order as
    // map.platforms.
    poolObject.CreateChild(platform.name).AddComponent<BusPlateForm>();
  }
  auto& levels = scene.CreateObject("Levels").AddComponent<LevelsCollector>();
  // The pool has to be attached before the levels are read, since they are read against its
  // platform names.
  levels._platformInstanceManager = &pool;
  try {
    ContentFile::Guarded(file.Path(), [&] { levels.ReadAuthored(file); });
  } catch (const ContentError& error) {
    // The first error ends the read, so this stage yields one problem at most.
    return {error.what()};
  }
  return {};
}

}  // namespace

bool OnRoad(const CityMap& map, engine::Vec3 point, float reach) {
  const engine::Vec3 flat{point.x, 0.0f, point.z};
  for (const CityMap::Lane& lane : map.lanes) {
    for (std::size_t k = 0; k + 1 < lane.nodes.size(); ++k) {
      const int a = lane.nodes[k];
      const int b = lane.nodes[k + 1];
      // ValidateContent also passes on a city map that has problems of its own, so node indices
      // may be out of range; such a piece is skipped.
      if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= map.nodes.size() ||
          static_cast<std::size_t>(b) >= map.nodes.size()) {
        continue;
      }
      engine::Vec3 from = map.nodes[static_cast<std::size_t>(a)].position;
      engine::Vec3 to = map.nodes[static_cast<std::size_t>(b)].position;
      from.y = 0.0f;
      to.y = 0.0f;
      if (DistanceToPiece(flat, from, to) <= reach) return true;
    }
  }
  return false;
}

std::vector<std::string> ValidateLevels(const ContentFile& levels, const CityMap& map,
                                        std::optional<std::size_t> standSlots) {
  std::vector<std::string> problems = LevelChecks(levels, map, standSlots).Run();
  if (problems.empty()) problems = ReadAsTheGameDoes(levels, map);
  return problems;
}

std::vector<std::string> ValidateContent(const std::filesystem::path& directory) {
  std::vector<std::string> problems;
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    return {fmt::format("{}: is not a content folder", directory.string())};
  }
  const std::filesystem::path maps = directory / "maps";
  const std::filesystem::path levelsPath = directory / "levels" / "levels.json";
  const std::filesystem::path cityPath = maps / "city.json";

  std::vector<std::filesystem::path> mapFiles;
  if (std::filesystem::is_directory(maps, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(maps, error)) {
      if (entry.path().extension() == ".json") mapFiles.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the maps' problems come out in the same order on
  // each run.
  std::sort(mapFiles.begin(), mapFiles.end());
  if (mapFiles.empty())
    problems.push_back(fmt::format("{}: no map files (*.json) here", maps.string()));
  if (!std::filesystem::exists(cityPath, error)) {
    problems.push_back(
        fmt::format("{}: is missing; the game reads the city map from it", cityPath.string()));
  }

  std::optional<CityMap> city;
  for (const auto& path : mapFiles) {
    try {
      const ContentFile file = ContentFile::Load(path);
      CityMap map = CityMapFile::Read(file);
      for (std::string& problem : CityMapFile::Problems(map, file))
        problems.push_back(std::move(problem));
      // Kept even when Problems found something, so the levels are still checked. The move comes
      // last because Problems needs the map. Both paths are built as maps / file name, so they
      // compare equal.
      if (path == cityPath) city = std::move(map);
    } catch (const ContentError& failure) {
      problems.emplace_back(failure.what());
    }
  }

  // The levels are read first for their count, which the other files' level numbers need.
  std::optional<ContentFile> levels;
  if (!std::filesystem::exists(levelsPath, error)) {
    problems.push_back(
        fmt::format("{}: is missing; the game reads the levels from it", levelsPath.string()));
  } else {
    try {
      levels = ContentFile::Load(levelsPath);
    } catch (const ContentError& failure) {
      problems.emplace_back(failure.what());
    }
  }
  // Stays empty when the levels did not load or Levels is not an array; the level-number checks
  // are then skipped. An empty array gives 0, and a level number of 1 is then already reported.
  std::optional<std::size_t> levelCount;
  if (levels && levels->Json().contains(Pointer("/Levels")) &&
      levels->Json().at(Pointer("/Levels")).is_array()) {
    levelCount = levels->Json().at(Pointer("/Levels")).size();
  }
  ContentFacts facts;
  // Has to run before ValidateLevels, because it fills facts.standSlots.
  for (std::string& problem : ValidateGameFiles(directory, levelCount, facts))
    problems.push_back(std::move(problem));

  if (levels) {
    if (!city) {
      problems.push_back(fmt::format("{}: levels: they need the map {} to check against",
                                     levelsPath.string(), cityPath.string()));
    } else {
      for (std::string& problem : ValidateLevels(*levels, *city, facts.standSlots)) {
        problems.push_back(std::move(problem));
      }
    }
  }
  return problems;
}

}  // namespace game::author
