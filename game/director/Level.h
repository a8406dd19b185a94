#pragma once
// One level: its sub-missions in playing order, where the bus starts, and for a cash-target
// level the cash to earn. The records are the gameplay scene's: changes made during play last
// until the scene is unloaded.
//
// Sub-missions are shared records: the running one, CurrentPoint, is the very entry of
// LocationPoints in a level that plays its list (a change to one is a change to the other),
// and a record of its own in a cash-target level, refilled for every trip. A copy of a level
// copies the records and keeps that sharing within the copy.

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/director/LevelTargetMode.h"
#include "game/director/Point.h"

namespace game {

class Level {
 public:
  // The level number free mode plays under.
  static constexpr int kFreeModeLevelNo = std::numeric_limits<int>::min();

  Level();
  Level(const Level& other);
  Level& operator=(const Level& other);
  Level(Level&&) noexcept = default;
  Level& operator=(Level&&) noexcept = default;
  ~Level() = default;

  // Set by the loader: index + 1 in level mode, kFreeModeLevelNo in free mode.
  int LevelNo = 0;
  LevelTargetMode _levelTargetMode = LevelTargetMode::None;
  // Per-trip scratch value; the director zeroes it for every trip.
  int _missionReward = 0;
  engine::Ref<engine::Transform> StartPoint;
  // Never null.
  std::shared_ptr<Point> CurrentPoint;
  int _currentSubMission = 0;
  // Authored count; TotalSubMission() reads the list instead.
  int _totalSubMissions = 0;
  // Cash earned in this level so far.
  int _levelReward = 0;
  // Cash target of a cash-target level.
  int _isLevelEarndReward = 0;
  bool _isTimerMissionCreateRandom = false;
  // The sub-missions in playing order; none is null.
  std::vector<std::shared_ptr<Point>> LocationPoints;

  int CurrentSubMission() const { return _currentSubMission; }
  void CurrentSubMission(int index) { _currentSubMission = index; }
  int LevelReward() const { return _levelReward; }
  void LevelReward(int cash) { _levelReward = cash; }
  bool IsTimerMissionCreateRandom() const { return _isTimerMissionCreateRandom; }
  int IsLevelEarndReward() const { return _isLevelEarndReward; }
  void IsLevelEarndReward(int cash) { _isLevelEarndReward = cash; }
  LevelTargetMode LevelTargetModeValue() const { return _levelTargetMode; }
  void LevelTargetModeValue(LevelTargetMode mode) { _levelTargetMode = mode; }
  int TotalSubMission() const { return static_cast<int>(LocationPoints.size()); }
  int CurrentLevelReward() const { return _missionReward; }
  void CurrentLevelReward(int cash) { _missionReward = cash; }

  // The entry of LocationPoints at CurrentSubMission(), or null when that lies outside it.
  std::shared_ptr<Point> CurrentLocationPoint() const;
  // For a cash-target level, AssignRandomReward(); otherwise nothing.
  void InitLevelParameters();
  // Shares the cash target among the sub-missions marked isCheckEarn: each but the last a
  // draw from [share - share / n, share) with share = target / n, and the last, when marked,
  // what remains of the target.
  void AssignRandomReward();
};

}  // namespace game
