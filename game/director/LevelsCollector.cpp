/*
 * Turns the levels file into playable levels and prepares one of them for play. ReadAuthored walks
 * the JSON through ReadOneLevel and ReadPoint into local records, checking as it goes, and
 * replaces the stored levels once the whole file has been read. The two load methods then work on
 * those stored levels. A level that plays its list makes the listed record its current one, while
 * a cash-target level and free mode refill a record of their own with platforms drawn from the
 * pool. Both return a pointer into this component, or null after logging the reason.
 */
#include "game/director/LevelsCollector.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentLimits.h"
#include "game/state/ContentReading.h"
#include "game/stops/BusPlateForm.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;

struct StartPose {
  engine::Vec3 position{0.0f};
  float yaw = 0.0f;
};

StartPose ReadStart(const ContentFile& file, const Pointer& at) {
  file.OnlyFields(at, {"Position", "Yaw"});
  return {content::ReadVec3(file, at / "Position"), content::OptionalFloat(file, at / "Yaw", 0.0f)};
}

// A platform named by its object's name or by its 1-based number among the pool's children.
BusPlateForm* ReadPlatform(const ContentFile& file, const Pointer& at,
                           const PlatformInstanceManager& pool) {
  const auto& value = file.At(at);
  // The JSON type decides the lookup: the string "3" looks for an object called 3, while the bare
  // number 3 takes the third platform child.
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    if (BusPlateForm* platform = pool.FindPlatform(name)) return platform;
    // Fail throws, so control does not run on from here and the caller gets a real platform or
    // none of the file.
    file.Fail(at, fmt::format("the map has no platform named '{}'", name));
  }
  if (value.is_number_integer()) {
    const int number = file.Int(at);
    if (BusPlateForm* platform = pool.FindPlatform(number)) return platform;
    file.Fail(at, fmt::format("the map has no platform number {}", number));
  }
  file.Fail(at, "must name a platform (its name, or its number from 1)");
}

// `drawn`: the trip's platforms are drawn at play (cash-target levels, free mode), so none may
// be authored; otherwise at least one pick-up and the drop must be.
std::shared_ptr<Point> ReadPoint(const ContentFile& file, const Pointer& at,
                                 const PlatformInstanceManager& pool, bool drawn) {
  file.OnlyFields(
      at, {"PickMessage", "DropMessage", "Pick", "_currentPickPoint", "Drop", "TimeLimit",
           "MissionReward", "isCompleted", "isTimeLimitation", "isCheckEarn", "PassengerToPick"});
  auto point = std::make_shared<Point>();
  point->PickMessage = file.String(at / "PickMessage");
  point->DropMessage = file.String(at / "DropMessage");
  point->TimeLimit = content::OptionalFloat(file, at / "TimeLimit", 0.0f);
  point->MissionReward = content::OptionalInt(file, at / "MissionReward", 0);
  point->isCompleted = content::OptionalBool(file, at / "isCompleted", false);
  point->isTimeLimitation = content::OptionalBool(file, at / "isTimeLimitation", false);
  point->isCheckEarn = content::OptionalBool(file, at / "isCheckEarn", false);
  point->PassengerToPick = content::OptionalInt(file, at / "PassengerToPick", 1);
  point->_currentPickPoint = content::OptionalInt(file, at / "_currentPickPoint", 0);
  // Tested apart from the range below, because a limit of 0 is accepted for an untimed trip but
  // not for a timed one.
  if (point->isTimeLimitation && point->TimeLimit <= 0.0f) {
    file.Fail(at / "TimeLimit", "a timed trip needs a time limit greater than 0 seconds");
  }
  if (point->TimeLimit < 0.0f || point->TimeLimit > content::kLongestTimeLimit) {
    file.Fail(at / "TimeLimit", fmt::format("{:g} s lies outside 0 to {:g} s", point->TimeLimit,
                                            content::kLongestTimeLimit));
  }
  if (point->MissionReward < 0) file.Fail(at / "MissionReward", "a reward cannot be below 0");
  if (point->MissionReward > content::kMostCash) {
    file.Fail(at / "MissionReward",
              fmt::format("a reward of {} is above {}", point->MissionReward, content::kMostCash));
  }
  if (point->PassengerToPick < 1)
    file.Fail(at / "PassengerToPick", "a trip picks up at least one passenger");

  const bool hasPick = file.Json().contains(at / "Pick");
  const bool hasDrop = file.Json().contains(at / "Drop");
  // A drawn trip leaves here with Pick and Drop still empty; the load methods fill them in. An
  // authored platform would be overwritten by the first draw, so it is refused instead of being
  // dropped silently.
  if (drawn) {
    if (hasPick) file.Fail(at / "Pick", "this trip's platforms are drawn at play; leave them out");
    if (hasDrop) file.Fail(at / "Drop", "this trip's platforms are drawn at play; leave them out");
    return point;
  }
  const std::size_t picks = content::ReadArraySize(file, at / "Pick");
  if (picks == 0) file.Fail(at / "Pick", "a trip needs at least one pick-up platform");
  for (std::size_t i = 0; i < picks; ++i)
    point->Pick.emplace_back(ReadPlatform(file, at / "Pick" / i, pool));
  // Checked after Pick has been read because the number of pick-ups is the bound: with 2 of them,
  // 0 and 1 pass and 2 fails.
  if (point->_currentPickPoint < 0 || static_cast<std::size_t>(point->_currentPickPoint) >= picks) {
    file.Fail(at / "_currentPickPoint", "must be an index into Pick");
  }
  BusPlateForm* drop = ReadPlatform(file, at / "Drop", pool);
  // Compares the platforms themselves, so a clash is found even when one is given by name and the
  // other by number.
  for (const auto& pick : point->Pick) {
    if (pick == drop)
      file.Fail(at / "Drop", "the drop platform is also a pick-up platform of the trip");
  }
  point->Drop = drop;
  return point;
}

// Keeps the start pose beside the level while reading. Level holds a reference to a transform, and
// that scene object is not made until the whole file has passed.
struct ReadLevel {
  Level level;
  StartPose start;
};

ReadLevel ReadOneLevel(const ContentFile& file, const Pointer& at,
                       const PlatformInstanceManager& pool) {
  file.OnlyFields(
      at, {"_levelTargetMode", "StartPoint", "_isLevelEarndReward", "_isTimerMissionCreateRandom",
           "_totalSubMissions", "CurrentPoint", "LocationPoints"});
  ReadLevel read;
  Level& level = read.level;
  level._levelTargetMode = file.Enum<LevelTargetMode>(at / "_levelTargetMode");
  read.start = ReadStart(file, at / "StartPoint");
  level._isLevelEarndReward = content::OptionalInt(file, at / "_isLevelEarndReward", 0);
  level._isTimerMissionCreateRandom =
      content::OptionalBool(file, at / "_isTimerMissionCreateRandom", false);
  // Also decides how the sub-missions are read: in a cash-target level their platforms must be
  // left out, in the other modes they must be there.
  const bool cash = level._levelTargetMode == LevelTargetMode::CashTarget;
  // A target of 0 is fine in the other modes, which is why the range check below lets it through
  // and this one does not.
  if (cash && level._isLevelEarndReward <= 0) {
    file.Fail(at / "_isLevelEarndReward", "a cash-target level needs a cash target greater than 0");
  }
  if (level._isLevelEarndReward < 0 || level._isLevelEarndReward > content::kMostCash) {
    file.Fail(at / "_isLevelEarndReward",
              fmt::format("a cash target of {} lies outside 0 to {}", level._isLevelEarndReward,
                          content::kMostCash));
  }
  const std::size_t count = content::ReadArraySize(file, at / "LocationPoints");
  if (count == 0) file.Fail(at / "LocationPoints", "a level needs at least one sub-mission");
  for (std::size_t i = 0; i < count; ++i) {
    level.LocationPoints.push_back(ReadPoint(file, at / "LocationPoints" / i, pool, cash));
  }
  level._totalSubMissions =
      content::OptionalInt(file, at / "_totalSubMissions", static_cast<int>(count));
  if (level._totalSubMissions < 0) file.Fail(at / "_totalSubMissions", "a count cannot be below 0");
  // Without this field a cash-target level keeps the blank record made by Level's constructor. A
  // level that plays its list may not have it, since loading points CurrentPoint at an entry of
  // LocationPoints and the authored record would be lost.
  if (file.Json().contains(at / "CurrentPoint")) {
    if (!cash)
      file.Fail(at / "CurrentPoint", "only a cash-target level has a trip record of its own");
    level.CurrentPoint = ReadPoint(file, at / "CurrentPoint", pool, true);
  }
  return read;
}

// Finds or makes the child called `name`, sets its pose relative to `parent` and stores its
// transform in `into`. Reusing an existing child means that reading the levels a second time moves
// the start points instead of adding duplicates.
void Place(engine::SceneObject& parent, const std::string& name, const StartPose& pose,
           engine::Ref<engine::Transform>& into) {
  engine::SceneObject* start = parent.FindChild(name);
  if (start == nullptr) start = &parent.CreateChild(name);
  start->GetTransform().LocalPosition(pose.position);
  start->GetTransform().LocalEulerAngles({0.0f, pose.yaw, 0.0f});
  into = &start->GetTransform();
}

}  // namespace

void LevelsCollector::ReadAuthored(const ContentFile& file) {
  // Checked first because ReadPoint takes the pool by reference, and authored trips look up their
  // platforms in it.
  if (!_platformInstanceManager)
    file.Fail(Pointer(), "the levels need the platform pool to find their platforms");
  const PlatformInstanceManager& pool = *_platformInstanceManager;
  file.OnlyFields(Pointer(), {"FreeModeLevel", "Levels"});

  const Pointer free("/FreeModeLevel");
  file.OnlyFields(free, {"StartPoint", "CurrentPoint"});
  // Built as a local so that a failure further down leaves the stored free-mode level as it was.
  Level freeLevel;
  const StartPose freeStart = ReadStart(file, free / "StartPoint");
  freeLevel.CurrentPoint = ReadPoint(file, free / "CurrentPoint", pool, true);

  const Pointer list("/Levels");
  const std::size_t count = content::ReadArraySize(file, list);
  if (count == 0) file.Fail(list, "the game needs at least one level");
  std::vector<ReadLevel> levels;
  for (std::size_t i = 0; i < count; ++i) levels.push_back(ReadOneLevel(file, list / i, pool));

  // All read: only now is anything changed.
  engine::SceneObject* starts = Object().FindChild("Start Points");
  if (starts == nullptr) starts = &Object().CreateChild("Start Points");
  _level = std::move(freeLevel);
  // Has to follow the move above, which overwrites the whole of _level, StartPoint included.
  Place(*starts, "Free Mode", freeStart, _level.StartPoint);
  // From here on, pointers to numbered levels handed out by LoadLevelModeLevelToPlay are no longer
  // valid.
  _levels.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    _levels.push_back(std::move(levels[i].level));
    Place(*starts, fmt::format("Level {}", i + 1), levels[i].start, _levels.back().StartPoint);
  }
}

void LevelsCollector::SwitchOffStands(const Point& point) {
  for (const auto& pick : point.Pick) {
    if (pick) PlatformInstanceManager::SwitchOffStandVolumes(*pick);
  }
  if (point.Drop) PlatformInstanceManager::SwitchOffStandVolumes(*point.Drop);
}

// Looks up the level, finds its running sub-mission, then either shares that record or draws a new
// trip. Calling it again for a cash-target level draws another trip into the same CurrentPoint, so
// a caller holding that record sees it change.
Level* LevelsCollector::LoadLevelModeLevelToPlay(int levelIndex) {
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= _levels.size()) {
    engine::LogError("levels: there is no level {} (of {})", levelIndex + 1, _levels.size());
    return nullptr;
  }
  Level& level = _levels[static_cast<std::size_t>(levelIndex)];
  level.LevelNo = levelIndex + 1;
  // Needed in a cash-target level too: the drawn trip takes its messages and its timed flag from
  // the listed sub-mission.
  const std::shared_ptr<Point> located = level.CurrentLocationPoint();
  if (!located) {
    engine::LogError("levels: level {} has no sub-mission {} (of {})", level.LevelNo,
                     level.CurrentSubMission(), level.TotalSubMission());
    return nullptr;
  }
  const std::string pickMessage = located->PickMessage;
  const std::string dropMessage = located->DropMessage;
  engine::Log("levelToLoad.CurrentPoint.PickMessage : {}", pickMessage);
  // The listed record itself becomes the current one, so what play changes in it also changes the
  // list. Its platforms were named in the file and nothing is drawn.
  if (level.LevelTargetModeValue() != LevelTargetMode::CashTarget) {
    level.CurrentPoint = located;
    return &level;
  }

  if (!_platformInstanceManager) {
    engine::LogError("levels: level {} draws its trips but no platform pool is wired",
                     level.LevelNo);
    return nullptr;
  }
  Point& current = *level.CurrentPoint;
  // Emptied before the draw, so a failed draw does not leave the last trip's pick-up in the
  // record.
  current.Pick.clear();
  BusPlateForm* pickUp = nullptr;
  BusPlateForm* drop = nullptr;
  // The pick-up is sought near the start point and the drop near the pick-up. When no start point
  // is set the pointer is null and the pick-up may come from anywhere in the pool.
  _platformInstanceManager->GetBothPlatFormAgain(pickUp, drop, true, kTripDistance,
                                                 level.StartPoint.Get());
  if (pickUp == nullptr || drop == nullptr) {
    engine::LogError("levels: the platform pool gave level {} no trip", level.LevelNo);
    return nullptr;
  }
  current.Pick.emplace_back(pickUp);
  // LevelNo was set to levelIndex + 1 above, so the division below cannot be by zero. With a
  // target of 1000, level 2 draws from 250 to 502, while level 5 has an upper bound of 203 and so
  // pays 250.
  const int target = level.IsLevelEarndReward();
  // With high level numbers the upper bound falls below the lower one: the draw then gives
  // the lower bound.
  current.MissionReward = engine::Random::Range(target / 4, target / level.LevelNo + 3);
  current.PickMessage = pickMessage;
  current.DropMessage = dropMessage;
  current.isTimeLimitation = located->isTimeLimitation;
  // The upper bound is left out of the draw, so this gives 1 or 2 passengers.
  current.PassengerToPick = engine::Random::Range(1, 3);
  current.Drop = drop;
  SwitchOffStands(current);
  return &level;
}

// Refills the free-mode record with two platforms and a passenger count. Unlike the cash-target
// path it uses the pool's separate pick-up and drop draws, which set no distance limit, and it
// leaves the messages and the reward as they were read.
Level* LevelsCollector::LoadFreeModeLevelToPlay() {
  Level& level = _level;
  level.LevelNo = Level::kFreeModeLevelNo;
  if (!_platformInstanceManager) {
    engine::LogError("levels: free mode draws its trips but no platform pool is wired");
    return nullptr;
  }
  Point& current = *level.CurrentPoint;
  current.Pick.clear();
  // Must come before the drop is drawn: the pool remembers this platform and keeps the drop
  // different from it.
  BusPlateForm* pickUp = _platformInstanceManager->PickUpPlatFrom();
  if (pickUp == nullptr) {
    engine::LogError("levels: the platform pool gave free mode no pick-up platform");
    return nullptr;
  }
  current.Pick.emplace_back(pickUp);
  current.PassengerToPick = engine::Random::Range(1, 3);
  BusPlateForm* drop = _platformInstanceManager->DropUpPlatFrom();
  if (drop == nullptr) {
    engine::LogError("levels: the platform pool gave free mode no drop platform");
    // Takes the pick-up back out, so that a failed load does not leave half a trip in the record.
    current.Pick.clear();
    return nullptr;
  }
  current.Drop = drop;
  // The separate draws used here leave the stand volumes alone, so without this call they would
  // stay as they were. In the cash-target path the pool has already switched them off and the call
  // repeats it harmlessly.
  SwitchOffStands(current);
  return &level;
}

}  // namespace game
