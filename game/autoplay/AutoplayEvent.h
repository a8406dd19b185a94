#pragma once
// What the autoplay driver reports as it plays: each a line of its log.

#include <string>

namespace game {

struct AutoplayEvent {
  enum class Kind {
    TripStarted,
    PassengersBoarded,
    TripDelivered,
    LevelComplete,
    LevelFailed,
    GaveUp
  };
  Kind kind = Kind::TripStarted;
  int trip = 0;          // 1 for the first trip of the run
  int passengers = 0;    // PassengersBoarded: on the bus now
  int reward = 0;        // TripDelivered: the trip's reward; LevelComplete: what the level paid
  float simSeconds = 0;  // game time since the scene started
  float timeLeft = -1;   // TripDelivered on a timed trip: the mission time left, s (else -1)
  std::string text;      // the line as printed

  static const char* KindName(Kind kind);
};

}  // namespace game
