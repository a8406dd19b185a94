#pragma once
// Plays the gameplay scene as a player would: presses "Play" and "GO" on the director's
// messages, and drives the bus by its own controls (throttle, brake, steering; never moving
// it by hand) along the road graph's shortest path to the platform the route guidance points
// at, round the roundabouts, slowing into the bay until it stands still, then waits for the
// passengers. It reports each trip, the boarding, each reward and the end of the level, and
// stops when the level is complete or failed, or, in free mode, after a given number of trips.
//
// It goes on a built gameplay scene (Add finds the director) and works the same with or
// without a window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayCourse.h"
#include "game/autoplay/AutoplayEvent.h"
#include "game/autoplay/AutoplayRoads.h"

namespace engine {
class Scene;
class VehicleController;
}  // namespace engine

namespace game {

class BusManager;
class BusPlateForm;
class DirectorRoute;
class GameController;
class GraphNode;
class MessagePanel;

class AutoplayDriver : public engine::Component {
 public:
  // A player's pause before pressing a button that has come up, s.
  static constexpr float kPressDelay = 0.6f;
  // Where the bus stops: this far from the kerb towards the road, m (the bay's middle is
  // at 1.8; a little nearer the kerb keeps the bus's near side over the kerb-side sensor).
  static constexpr float kStopFromKerb = 1.6f;
  // Within this of the stopping point the bus brakes to a stand, m.
  static constexpr float kStopTolerance = 0.7f;
  // Standing this long with the throttle open, it plans again, s.
  static constexpr float kStuckSeconds = 6.0f;
  // With no level loaded after this long, it gives up, s.
  static constexpr float kNoLevelSeconds = 3.0f;
  // Events the log has room for before it grows.
  static constexpr std::size_t kEventsReserved = 512;

  // Puts one on a "Autoplay" object of the scene, driving for the scene's director.
  static AutoplayDriver& Add(engine::Scene& scene);

  engine::Ref<GameController> _director;
  // Free mode: stop after this many delivered trips (0: never).
  int tripsGoal = 0;
  AutoplayCourse::Limits limits;
  // Each event as it happens.
  std::function<void(const AutoplayEvent&)> onEvent;

  bool Finished() const { return _finished; }
  bool Succeeded() const { return _succeeded; }
  bool LevelComplete() const { return _levelComplete; }
  bool Failed() const { return _failed; }
  int Trips() const { return _delivered; }
  // Each delivered trip's reward: in free mode what the stored cash received at the trip's
  // end; in level mode what the director booked for the trip (the message's amount, the last
  // trip's point reward), which the store gets only with the level's payment.
  const std::vector<int>& Rewards() const { return _rewards; }
  // What the stored cash received when the level was complete.
  int LevelEarnings() const { return _levelEarnings; }
  const std::vector<AutoplayEvent>& Events() const { return _events; }
  // Gives up with a reason (the app calls it when a run takes too long).
  void GiveUp(const std::string& reason);

  void OnUpdate() override;

 private:
  void Report(AutoplayEvent event);
  // Adds the mission time left to a delivery on a timed trip.
  void NoteTimeLeft(AutoplayEvent& event) const;
  void Finish(bool succeeded);
  void WatchMessages();
  void WatchClock();
  void PressButtons();
  void WatchPanels();
  void Drive();
  void Hold(engine::VehicleController& vehicle);
  BusPlateForm* TargetPlatform() const;
  void PlanTo(const BusPlateForm& platform, const BusManager& bus);
  const GraphNode* StartNode(engine::Vec3 position, engine::Vec3 forward) const;
  const GraphNode* ApproachNode(engine::Vec3 stop, engine::Vec3 along) const;
  int PassengersAboard() const;
  float Now() const;
  static int StoredCash();
  DirectorRoute* Route() const;

  float _firstUpdate = -1.0f;
  bool _finished = false;
  bool _succeeded = false;
  bool _levelComplete = false;
  bool _failed = false;
  int _started = 0;
  int _delivered = 0;
  std::vector<int> _rewards;
  int _levelEarnings = 0;
  // The stored cash when the last trip ended (or the driver began).
  int _cashAtTripEnd = 0;
  std::vector<AutoplayEvent> _events;

  std::uint64_t _messagesSeen = 0;
  bool _timedLastFrame = false;
  bool _servedLastFrame = false;
  bool _timedAtStop = false;
  float _timeLeftAtStop = 0.0f;
  float _timeLeftLastFrame = 0.0f;
  engine::Ref<MessagePanel> _waitingPanel;
  float _waitingSince = 0.0f;

  engine::Ref<BusPlateForm> _plannedFor;
  bool _planned = false;
  AutoplayCourse _course;
  // The road path planned last; its storage is kept for the next plan.
  std::vector<const GraphNode*> _path;
  // The lanes as traffic drives them, built on the first plan.
  std::optional<AutoplayRoads> _roads;
  engine::Ref<BusManager> _bus;
  float _stillSince = -1.0f;
  int _replans = 0;
};

}  // namespace game
