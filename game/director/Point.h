#pragma once
// One sub-mission (a trip) of a level: the pick-up platforms served in order, the drop
// platform, the messages shown around the trip, its reward and its optional time limit.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/stops/BusPlateForm.h"

namespace game {

class Point {
 public:
  // Text of the dialog shown when boarding is done.
  std::string DropMessage;
  // Text of the instruction dialog shown before the trip.
  std::string PickMessage;
  // Pick-up platforms, served in list order.
  std::vector<engine::Ref<BusPlateForm>> Pick;
  // Index in Pick of the pick-up platform being served.
  int _currentPickPoint = 0;
  engine::Ref<BusPlateForm> Drop;
  // Seconds allowed when the trip is timed.
  float TimeLimit = 0.0f;
  int MissionReward = 0;
  // Authored; the game does not read it.
  bool isCompleted = false;
  bool isTimeLimitation = false;
  // The trip takes part in Level::AssignRandomReward.
  bool isCheckEarn = false;
  // Passengers spawned on the stand of each pick-up platform.
  int PassengerToPick = 1;

  // 0 while Pick is empty, whatever is stored.
  int CurrentPickPoint() const { return Pick.empty() ? 0 : _currentPickPoint; }
  void CurrentPickPoint(int index) { _currentPickPoint = index; }
};

}  // namespace game
