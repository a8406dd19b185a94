/*
 * Copies a level together with its sub-mission records, finds the running sub-mission and splits a
 * cash target into rewards. The copy constructor does the deep copy and copy assignment goes
 * through it.
 */
#include "game/director/Level.h"

#include "engine/core/Random.h"

namespace game {

Level::Level() : CurrentPoint(std::make_shared<Point>()) {}

Level::Level(const Level& other)
    : LevelNo(other.LevelNo),
      _levelTargetMode(other._levelTargetMode),
      _missionReward(other._missionReward),
      StartPoint(other.StartPoint),
      _currentSubMission(other._currentSubMission),
      _totalSubMissions(other._totalSubMissions),
      _levelReward(other._levelReward),
      _isLevelEarndReward(other._isLevelEarndReward),
      _isTimerMissionCreateRandom(other._isTimerMissionCreateRandom) {
  LocationPoints.reserve(other.LocationPoints.size());
  for (const auto& point : other.LocationPoints) {
    LocationPoints.push_back(std::make_shared<Point>(*point));
    // CurrentPoint starts out null here, so a null after the loop means the source's record is not
    // in its list and has to be copied separately.
    if (point == other.CurrentPoint) CurrentPoint = LocationPoints.back();
  }
  if (!CurrentPoint) CurrentPoint = std::make_shared<Point>(*other.CurrentPoint);
}

Level& Level::operator=(const Level& other) {
  // The temporary picks the move assignment, so this does not call itself.
  if (this != &other) *this = Level(other);
  return *this;
}

std::shared_ptr<Point> Level::CurrentLocationPoint() const {
  if (_currentSubMission < 0 ||
      static_cast<std::size_t>(_currentSubMission) >= LocationPoints.size())
    return nullptr;
  return LocationPoints[static_cast<std::size_t>(_currentSubMission)];
}

void Level::InitLevelParameters() {
  if (_levelTargetMode == LevelTargetMode::CashTarget) AssignRandomReward();
}

void Level::AssignRandomReward() {
  const int n = TotalSubMission();
  if (n == 0) return;
  const int target = _isLevelEarndReward;
  const int share = target / n;
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    Point& point = *LocationPoints[static_cast<std::size_t>(i)];
    if (!point.isCheckEarn) continue;
    if (i == n - 1) {
      point.MissionReward = target - sum;
    } else {
      // With a target of 1000 over 4 sub-missions share is 250 and the draw runs from 188 to 249;
      // draws of 200, 210 and 240 leave 350 for the last.
      point.MissionReward = engine::Random::Range(share - share / n, share);
      sum += point.MissionReward;
    }
  }
}

}  // namespace game
