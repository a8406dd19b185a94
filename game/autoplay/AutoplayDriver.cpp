/*
 * Runs an unattended game: each update turns the director's newest message and end panels into
 * events, presses a button that has waited long enough, steers the bus and then samples the
 * mission clock. Messages arm a pending button press, and pressing the one for an instruction
 * opens a new trip. Driving is independent of that: it asks the director's current point for a
 * target, plans a course once, and follows it until the target changes or the plan is dropped.
 * Once the run is finished, watching and pressing stop, but driving goes on with no target, which
 * keeps the brakes applied.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/autoplay/GroundPlane.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/UIController.h"
#include "game/navigation/GraphNode.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedPref.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace game {
namespace {

using engine::Vec3;

// ForwardSpeed and SteerLimitDegrees work in km/h while the course works in m/s, so speeds are
// converted at each crossing: 36 km/h is 10 m/s.
constexpr float kKmhPerMs = 3.6f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Pure pursuit: how far ahead on the course the bus aims, growing with speed.
constexpr float kLookMin = 6.0f;
constexpr float kLookMax = 16.0f;
// At 10 m/s the aim lies 6 + 5.5 = 11.5 m ahead; the 16 m cap is reached at about 18 m/s.
constexpr float kLookPerMs = 0.55f;
// Farther than this beside its course, the bus plans again from where it is.
constexpr float kOffCourse = 12.0f;
// A straight run into the bay needs the stop this far ahead, at most this far.
constexpr float kDirectMin = 8.0f;
constexpr float kDirectMax = 90.0f;

using ground::Flat;
using ground::FlatDirection;
using ground::RightOf;

// The way a lane node's lane runs, or nothing for a node off any lane.
bool LaneDirection(const GraphNode& node, Vec3& direction) {
  const Vec3 at = node.GetTransform().Position();
  // The link onwards is preferred. The last node of a lane has none, so it takes the direction
  // from the node before it. With neither link, `direction` is left unset and must not be read.
  if (const GraphNode* next = node.NextNode()) {
    direction = FlatDirection(next->GetTransform().Position() - at);
    return true;
  }
  if (const GraphNode* previous = node.PreviousNode()) {
    direction = FlatDirection(at - previous->GetTransform().Position());
    return true;
  }
  return false;
}

bool Showing(const MessagePanel* panel) {
  return panel != nullptr && panel->Object().ActiveInHierarchy();
}

bool Showing(const engine::Ref<engine::SceneObject>& panel) {
  const engine::SceneObject* object = panel.Get();
  return object != nullptr && object->ActiveInHierarchy();
}

// Reads the first run of digits: "+150 coins" gives 150, and text without a digit gives 0. A sign
// before the digits is not seen.
int RewardIn(const std::string& value) {
  const std::size_t digits = value.find_first_of("0123456789");
  if (digits == std::string::npos) return 0;
  return std::atoi(value.c_str() + digits);
}

}  // namespace

AutoplayDriver& AutoplayDriver::Add(engine::Scene& scene) {
  auto& driver = scene.CreateObject("Autoplay").AddComponent<AutoplayDriver>();
  driver._director = scene.FindObjectOfType<GameController>(true);
  // A run's log and rewards grow by a few lines a trip: room for a long run up front.
  driver._events.reserve(kEventsReserved);
  driver._rewards.reserve(kEventsReserved);
  return driver;
}

DirectorRoute* AutoplayDriver::Route() const {
  GameController* director = _director.Get();
  return director != nullptr ? director->_navigationGraph.Get() : nullptr;
}

// Appends to the event's text, so the delivery sentence has to be formatted first. An untimed trip
// leaves the event as it was.
void AutoplayDriver::NoteTimeLeft(AutoplayEvent& event) const {
  if (!_timedAtStop) return;
  event.timeLeft = _timeLeftAtStop;
  event.text.Append(" with {:.0f} s to spare", event.timeLeft);
}

void AutoplayDriver::WatchClock() {
  const GameController* director = _director.Get();
  const UIController* display = director != nullptr ? director->_uiController.Get() : nullptr;
  if (director == nullptr) return;
  // The clock stands still while the bus is served; what it showed as the service began is
  // what the trip left over (the director sets up the next trip's clock before it reports).
  if (director->_isOnPlateForm && !_servedLastFrame) {
    // Runs only on the frame where service begins, and takes the values sampled one update
    // earlier. If the clock read 42 s then, 42 stays stored for the whole service, whatever the
    // clock is set to meanwhile.
    _timedAtStop = _timedLastFrame;
    _timeLeftAtStop = _timeLeftLastFrame;
  }
  _servedLastFrame = director->_isOnPlateForm;
  _timedLastFrame = display != nullptr && display->isTimerRequired;
  // A director without a timer of its own falls back to the shared value of that name.
  const SharedFloat& left =
      director->_timer != nullptr ? *director->_timer : SharedFloat::Asset("MissionTimeLeft");
  _timeLeftLastFrame = left.Value();
}

float AutoplayDriver::Now() const { return GetEngine().GetTime().Now(); }

int AutoplayDriver::StoredCash() { return SharedPref::Instance().GameGlobalCash(); }

// Stamps the time, stores the event and only then calls the listener, which therefore sees the
// logged copy. The reference it gets is good only until the log next grows.
void AutoplayDriver::Report(AutoplayEvent event) {
  event.simSeconds = Now();
  // Built in a second buffer because the old text is an input of the new one. At 12.3 s the line
  // begins "[   12.3 s] ".
  AutoplayText line;
  line.Format("[{:7.1f} s] {}", event.simSeconds, event.text.View());
  event.text = line;
  _events.push_back(event);
  if (onEvent) onEvent(_events.back());
}

void AutoplayDriver::Finish(bool succeeded) {
  _finished = true;
  _succeeded = succeeded;
}

// Ignored once the run has ended, so an outcome already recorded is not overwritten by a late
// call.
void AutoplayDriver::GiveUp(const std::string& reason) {
  if (_finished) return;
  AutoplayEvent event;
  event.kind = AutoplayEvent::Kind::GaveUp;
  event.trip = _started;
  event.text.Format("gave up: {}", reason);
  Report(std::move(event));
  Finish(false);
}

void AutoplayDriver::OnUpdate() {
  const GameController* director = _director.Get();
  if (director == nullptr) return;
  // A negative time means no update has run yet. The cash baseline is taken here, so the first
  // free trip's reward leaves out what was already stored.
  if (_firstUpdate < 0.0f) {
    _firstUpdate = Now();
    _cashAtTripEnd = StoredCash();
  }
  // The director loads its level within its start-up delay; without one there is nothing to play.
  if (!_finished && director->CurrentLevel() == nullptr && Now() - _firstUpdate > kNoLevelSeconds) {
    GiveUp("the director has no level to play");
  }
  if (!_finished) {
    WatchMessages();
    WatchPanels();
  }
  // Asked again because the watchers above may just have ended the run, after which no button may
  // be pressed.
  if (!_finished) PressButtons();
  // Also runs after the end: with no target it holds the bus on its brakes.
  Drive();
  // Comes last so that the next update can use these samples as the values from before a service
  // began.
  WatchClock();
}

// --- the director's messages -------------------------------------------------------------

void AutoplayDriver::WatchMessages() {
  const MessageDialogGamePlay* dialog = MessageDialogGamePlay::Instance();
  // A changed count, not changed text, marks a new message, so one that repeats the previous
  // wording is still handled.
  if (dialog == nullptr || dialog->MessageCount() == _messagesSeen) return;
  _messagesSeen = dialog->MessageCount();
  const MessagePanel::MessegeData& message = dialog->LastMessegeData();
  if (message.TitleMessege == "Job Completed") {
    // A free trip is paid into the stored cash just before its message; a level's trip is
    // only booked (the message names the amount) and the level pays at its end.
    const GameController* director = _director.Get();
    const bool free = director != nullptr && director->GamePlayingMode() == GameMode::FreeMode;
    const int cash = StoredCash();
    // In free mode, a baseline of 500 and a store of 650 make a reward of 150. In other modes the
    // number is read from the message, and a missing value counts as 0.
    const int reward = free ? cash - _cashAtTripEnd : RewardIn(message.ValueMessge.value_or(""));
    // Moved on in every mode, so the next difference starts from this trip's end.
    _cashAtTripEnd = cash;
    ++_delivered;
    _rewards.push_back(reward);
    AutoplayEvent event;
    event.kind = AutoplayEvent::Kind::TripDelivered;
    event.trip = _delivered;
    event.reward = reward;
    event.text.Format("trip {} delivered: reward {}", _delivered, reward);
    NoteTimeLeft(event);
    Report(std::move(event));
    // Only free mode ends by trip count. A level runs on until its complete or failed panel shows.
    if (free && tripsGoal > 0 && _delivered >= tripsGoal) Finish(true);
    return;
  }
  if (message.TitleMessege == "PickService") {
    AutoplayEvent event;
    event.kind = AutoplayEvent::Kind::PassengersBoarded;
    event.trip = _started;
    event.passengers = PassengersAboard();
    event.text.Format("trip {}: {} passengers boarded", _started, event.passengers);
    Report(std::move(event));
  }
  if (message.isButtonShow) {
    // Arms PressButtons for this panel and starts its delay. A later message with a button
    // replaces the panel and restarts the wait.
    _waitingPanel = dialog->PanelFor(message.messegeType);
    _waitingSince = Now();
  }
}

void AutoplayDriver::PressButtons() {
  MessagePanel* panel = _waitingPanel.Get();
  // The early returns here and below keep the panel armed, so a panel or button that is not active
  // yet is tried again on the next update.
  if (panel == nullptr || Now() - _waitingSince < kPressDelay) return;
  if (!Showing(panel)) return;
  engine::Button* button = panel->ButtonToInactive();
  if (button == nullptr || !button->Object().ActiveInHierarchy()) return;
  const MessageDialogGamePlay* dialog = MessageDialogGamePlay::Instance();
  // Read before the press for the same reason as the text: afterwards the last message may be a
  // different one.
  const bool instruction =
      dialog != nullptr && dialog->LastMessegeData().TitleMessege == "Instruction";
  // Copied before the press, which may put up the next message.
  AutoplayText text;
  if (dialog != nullptr) text.Format("{}", dialog->LastMessegeData().Messege);
  // Disarmed before pressing, so one message leads to one press.
  _waitingPanel.Reset();
  button->Press();
  // Trips are numbered from the accepted instruction, the first being 1. Other buttons are pressed
  // without starting a trip.
  if (instruction) {
    ++_started;
    AutoplayEvent event;
    event.kind = AutoplayEvent::Kind::TripStarted;
    event.trip = _started;
    event.text.Format("trip {} started: {}", _started, text.View());
    Report(std::move(event));
  }
}

void AutoplayDriver::WatchPanels() {
  const GameController* director = _director.Get();
  const UIController* display = director != nullptr ? director->_uiController.Get() : nullptr;
  if (display == nullptr) return;
  const Level* level = director->CurrentLevel();
  // Completion is tested before failure. Both branches finish the run, and a finished run no
  // longer gets here, so a panel that stays up is reported once.
  if (Showing(display->_levelCompletePanel)) {
    // The last trip has no message: the level's completion books its point's reward, then
    // pays the level's earnings into the stored cash, which is what the level paid.
    const int cash = StoredCash();
    // With 500 at the last trip's end and 1300 now, the level paid 800. The final trip's own
    // reward comes from its point instead.
    _levelEarnings = cash - _cashAtTripEnd;
    _cashAtTripEnd = cash;
    const Point* last = level != nullptr ? level->CurrentPoint.get() : nullptr;
    ++_delivered;
    _rewards.push_back(last != nullptr ? last->MissionReward : 0);
    AutoplayEvent delivered;
    delivered.kind = AutoplayEvent::Kind::TripDelivered;
    delivered.trip = _delivered;
    delivered.reward = _rewards.back();
    delivered.text.Format("trip {} delivered: reward {}", _delivered, delivered.reward);
    NoteTimeLeft(delivered);
    Report(std::move(delivered));
    _levelComplete = true;
    AutoplayEvent complete;
    complete.kind = AutoplayEvent::Kind::LevelComplete;
    complete.trip = _delivered;
    complete.reward = _levelEarnings;
    complete.text.Format("level {} complete: paid {}", level != nullptr ? level->LevelNo : 0,
                         _levelEarnings);
    Report(std::move(complete));
    Finish(true);
    return;
  }
  if (Showing(display->_failedPanel)) {
    _failed = true;
    AutoplayEvent failed;
    failed.kind = AutoplayEvent::Kind::LevelFailed;
    // A failed trip was started but not delivered, so the started count names it.
    failed.trip = _started;
    failed.text.Format("level {} failed on trip {}", level != nullptr ? level->LevelNo : 0,
                       _started);
    Report(std::move(failed));
    Finish(false);
  }
}

// Counts the passengers whose status is in the bus at this moment. Vanished references are
// skipped, and without a collector the answer is 0.
int AutoplayDriver::PassengersAboard() const {
  const GameController* director = _director.Get();
  const CharactersCollector* factory =
      director != nullptr ? director->_characterInstanceManager.Get() : nullptr;
  if (factory == nullptr) return 0;
  int aboard = 0;
  for (const auto& ref : factory->PassengerList()) {
    const CharachterController* passenger = ref.Get();
    if (passenger != nullptr && passenger->Status() == CharacterStatus::InBus) ++aboard;
  }
  return aboard;
}

// --- driving -----------------------------------------------------------------------------

BusPlateForm* AutoplayDriver::TargetPlatform() const {
  const GameController* director = _director.Get();
  const Level* level = director != nullptr ? director->CurrentLevel() : nullptr;
  const Point* point = level != nullptr ? level->CurrentPoint.get() : nullptr;
  if (point == nullptr) return nullptr;
  // The current pick-up platform is taken first, provided the index is within the list and the
  // platform is selected as target. Otherwise the drop platform is tried under the same condition.
  // Null tells Drive to stand still.
  const int index = point->CurrentPickPoint();
  if (index >= 0 && static_cast<std::size_t>(index) < point->Pick.size()) {
    BusPlateForm* pick = point->Pick[static_cast<std::size_t>(index)].Get();
    if (pick != nullptr && pick->IsLocationSelectedForTarget()) return pick;
  }
  BusPlateForm* drop = point->Drop.Get();
  return drop != nullptr && drop->IsLocationSelectedForTarget() ? drop : nullptr;
}

// Finds where to join the road graph: the nearest lane node 3 to 60 m ahead, at most 6 m to the
// side and running within about 45 degrees of the bus's heading. If none fits, the nearest node of
// any sort ahead is used, and null is returned when nothing lies ahead.
const GraphNode* AutoplayDriver::StartNode(Vec3 position, Vec3 forward) const {
  const DirectorRoute* route = Route();
  if (route == nullptr) return nullptr;
  const Vec3 right = RightOf(forward);
  const GraphNode* best = nullptr;
  const GraphNode* anyAhead = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  float anyDistance = std::numeric_limits<float>::max();
  for (const auto& ref : route->Nodes()) {
    const GraphNode* node = ref.Get();
    if (node == nullptr) continue;
    const Vec3 offset = Flat(node->GetTransform().Position() - position);
    const float ahead = glm::dot(offset, forward);
    const float distance = glm::length(offset);
    // Noted before the lane tests, so nodes they reject can still serve as the fallback.
    if (ahead > 0.0f && distance < anyDistance) {
      anyDistance = distance;
      anyAhead = node;
    }
    Vec3 direction;
    if (!LaneDirection(*node, direction) || glm::dot(direction, forward) < 0.7f) continue;
    if (ahead < 3.0f || ahead > 60.0f || std::fabs(glm::dot(offset, right)) > 6.0f) continue;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = node;
    }
  }
  return best != nullptr ? best : anyAhead;
}

// Finds the lane node from which to enter the bay: 5 to 45 m before the stop, within 3 m of its
// line and running within about 26 degrees of the platform's direction.
const GraphNode* AutoplayDriver::ApproachNode(Vec3 stop, Vec3 along) const {
  const DirectorRoute* route = Route();
  if (route == nullptr) return nullptr;
  const Vec3 right = RightOf(along);
  const GraphNode* best = nullptr;
  float bestBehind = -std::numeric_limits<float>::max();
  for (const auto& ref : route->Nodes()) {
    const GraphNode* node = ref.Get();
    Vec3 direction;
    if (node == nullptr || !LaneDirection(*node, direction) || glm::dot(direction, along) < 0.9f)
      continue;
    const Vec3 offset = Flat(node->GetTransform().Position() - stop);
    const float behind = glm::dot(offset, along);
    if (behind > -5.0f || behind < -45.0f || std::fabs(glm::dot(offset, right)) > 3.0f) continue;
    // Distances before the stop are negative, so the greatest is the closest: a node at -12 beats
    // one at -30.
    if (behind > bestBehind) {
      bestBehind = behind;
      best = node;
    }
  }
  return best;
}

void AutoplayDriver::PlanTo(const BusPlateForm& platform, const BusManager& bus) {
  const engine::Transform& place = platform.GetTransform();
  const Vec3 along = FlatDirection(place.Forward());
  // The platform's position is shifted against its right-hand side, towards the road, and
  // flattened like the other points used here.
  const Vec3 stop = Flat(place.Position() - RightOf(along) * kStopFromKerb);
  const Vec3 position = Flat(bus.GetTransform().Position());
  const Vec3 forward = FlatDirection(bus.GetTransform().Forward());

  // Already in the platform's lane and heading for the bay: straight in.
  const Vec3 toStop = stop - position;
  const float ahead = glm::dot(toStop, along);
  // A bus 30 m short of the stop, 1 m to its side and facing within about 30 degrees of the
  // platform's direction gets a plain two-point course, without the road graph.
  if (glm::dot(forward, along) > 0.85f && std::fabs(glm::dot(toStop, RightOf(along))) < 2.5f &&
      ahead > kDirectMin && ahead < kDirectMax) {
    _course.Retrace({position, stop}, limits);
    return;
  }
  const GraphNode* start = StartNode(position, forward);
  const GraphNode* approach = ApproachNode(stop, along);
  const DirectorRoute* route = Route();
  std::vector<const GraphNode*>& path = _path;
  path.clear();
  if (start != nullptr && approach != nullptr && route != nullptr) {
    // The lanes are kept between plans and rebuilt only when the number of nodes differs.
    if (!_roads || _roads->NodeCount() != route->Nodes().size()) _roads.emplace(route->Nodes());
    _roads->Route(*start, *approach, path);
    if (path.empty()) {
      engine::LogWarning("autoplay: no road from {} to {}; driving straight for it",
                         start->Object().Name(), platform.Object().Name());
      // The approach node stays in the path even without a road to it, so the bus still lines up
      // with the bay before the stop.
      path.push_back(approach);
    }
  } else if (approach != nullptr) {
    path.push_back(approach);
  }
  // With no approach node the path is empty, and the course leads from the bus to the stop alone.
  _course.Replan(position, path, stop, limits);
}

// Sets throttle, steering and brake only; gear and handbrake stay as they were.
void AutoplayDriver::Hold(engine::VehicleController& vehicle) {
  vehicle.ThrottleInput(0.0f);
  vehicle.SteerInput(0.0f);
  vehicle.BrakeInput(1.0f);
}

void AutoplayDriver::Drive() {
  GameController* director = _director.Get();
  const VehicalsInstanceManager* vehicals =
      director != nullptr ? director->VechicalInstanceManager() : nullptr;
  BusManager* bus = vehicals != nullptr ? vehicals->CurrentVehical() : nullptr;
  if (bus == nullptr) return;
  engine::VehicleController* vehicle = bus->PlayerVehical();
  if (vehicle == nullptr) return;
  if (_bus.Get() != bus) {
    // The driver has the controls now, not the keyboard or the screen buttons.
    if (auto* input = bus->Object().GetComponent<engine::VehicleInput>()) input->Enabled(false);
    _bus = bus;
    _planned = false;
  }
  BusPlateForm* target = _finished ? nullptr : TargetPlatform();
  if (target == nullptr) {
    // Dropping the plan here means that the same platform, when selected again, gets a new course
    // from where the bus then stands.
    _planned = false;
    Hold(*vehicle);
    return;
  }
  if (!_planned || _plannedFor.Get() != target) {
    PlanTo(*target, *bus);
    _plannedFor = target;
    _planned = true;
    _stillSince = -1.0f;
  }
  if (_course.Empty()) {
    Hold(*vehicle);
    return;
  }

  const engine::Transform& body = bus->GetTransform();
  const Vec3 position = Flat(body.Position());
  const Vec3 forward = FlatDirection(body.Forward());
  const float speed = vehicle->ForwardSpeed() / kKmhPerMs;
  // Track has to come before Offset, which reports on the position tracked last.
  const float progress = _course.Track(position);
  if (_course.Offset() > kOffCourse) {
    // The next update plans from the bus's new position; the rest of this one is skipped.
    _planned = false;
    return;
  }
  const float remaining = _course.Length() - progress;
  // As the player's own controls do, every frame: forward gear, handbrake off. The lever on
  // screen goes to D as well (the director puts it back to neutral at every stop).
  if (engine::DrivingButtons* buttons = director->_mobileButtons.Get();
      buttons != nullptr && buttons->GearLever() != 1) {
    buttons->GearLever(1);
  }
  vehicle->Gear(1);
  vehicle->HandbrakeInput(0.0f);
  // Repeated on each update within the last 0.7 m, so the bus stays braked until the target
  // changes.
  if (remaining < kStopTolerance) {
    Hold(*vehicle);
    return;
  }

  // Pure pursuit from the rear axle towards a point ahead on the course.
  float front = -std::numeric_limits<float>::max();
  float rear = std::numeric_limits<float>::max();
  for (int i = 0; i < vehicle->WheelCount(); ++i) {
    // Wheel positions are measured along the bus's heading. Wheels at +3.5 and -2.5 give a
    // wheelbase of 6 m and a rear axle 2.5 m behind the bus's origin.
    const float at = glm::dot(Flat(vehicle->WheelPosition(i)) - position, forward);
    front = std::max(front, at);
    rear = std::min(rear, at);
  }
  // Without wheels the start values would remain and put the axle at an absurd distance, so the
  // origin is used.
  if (vehicle->WheelCount() == 0) front = rear = 0.0f;
  const float wheelbase = std::max(1.0f, front - rear);
  const Vec3 axle = position + forward * rear;
  const float look = std::clamp(kLookMin + kLookPerMs * std::fabs(speed), kLookMin, kLookMax);
  const Vec3 aim = _course.PointAt(progress + look) - axle;
  // Positive when the aim point lies to the right of the heading.
  const float alpha = std::atan2(glm::dot(aim, RightOf(forward)), glm::dot(aim, forward));
  const float reach = std::max(1.0f, glm::length(aim));
  // With a 6 m wheelbase, an aim 12 m away and 30 degrees to the side, this is atan(0.5), about 27
  // degrees. At a steering limit of 40 degrees the input becomes about 0.66. The lower bounds on
  // reach and lock keep both divisions finite.
  const float steerDegrees = std::atan(2.0f * wheelbase * std::sin(alpha) / reach) * kDegrees;
  const float lock = std::max(1.0f, vehicle->SteerLimitDegrees(std::fabs(speed) * kKmhPerMs));
  vehicle->SteerInput(std::clamp(steerDegrees / lock, -1.0f, 1.0f));

  // Speed: open the throttle below the course's speed, brake above it.
  const float wanted =
      std::min(_course.SpeedAt(progress), vehicle->TopSpeedKmh() / kKmhPerMs * 0.9f);
  const float error = wanted - speed;
  // The course's speed falls to 0 at its end, so the last stretch is braked fully rather than
  // regulated.
  if (wanted < 0.3f) {
    Hold(*vehicle);
  } else if (error > -0.5f) {
    vehicle->BrakeInput(0.0f);
    // At the wanted speed the throttle is 0.25; 1 m/s too slow gives 0.65. Up to 0.5 m/s too fast
    // it only eases off, which keeps throttle and brake from alternating around the target speed.
    vehicle->ThrottleInput(std::clamp(0.25f + 0.4f * error, 0.0f, 1.0f));
  } else {
    vehicle->ThrottleInput(0.0f);
    // 1.5 m/s too fast gives a brake of 0.35, and full braking comes at about 3.4 m/s over.
    vehicle->BrakeInput(std::clamp(-0.35f * (error + 0.5f), 0.05f, 1.0f));
  }

  // Stuck against something with the throttle open (not held by the director): plan again.
  const engine::Rigidbody* rigid = vehicle->Body();
  const bool held = rigid != nullptr && rigid->Constraints() != engine::RigidbodyConstraints::None;
  // Any of these restarts the stuck timer: a constrained body, real movement, or a closed
  // throttle, as when braking for the stop.
  if (held || std::fabs(speed) > 0.5f || vehicle->ThrottleInput() <= 0.0f) {
    _stillSince = -1.0f;
  } else if (_stillSince < 0.0f) {
    _stillSince = Now();
  } else if (Now() - _stillSince > kStuckSeconds) {
    engine::LogWarning("autoplay: the bus is stuck at ({:.1f}, {:.1f}); planning again", position.x,
                       position.z);
    ++_replans;
    // PlanTo runs on the next update with a target, and the timer is cleared there, so the new
    // plan gets its full six seconds.
    _planned = false;
  }
}

}  // namespace game
