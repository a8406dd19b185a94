// The director's start-up: the mode, loading the level, the bus's placement and brake, the
// opening instruction, the route target and the minimap markers.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MinimapView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/CenamaticCamera.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/LevelsCollector.h"
#include "game/director/NearestTo.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/UIController.h"
#include "game/hud/UIFader.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/MapItem.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusStand.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace game {

namespace {
// selectedLevel when the editor forces free mode.
constexpr int kForcedFreeModeLevel = -100;
}  // namespace

// Brings a scene up to its first drivable trip, and supplies the lookups and platform helpers that
// later trips reuse. ChooseMode settles which level to ask for; the start-up routine then loads
// it, takes over its platforms, fills the first stop, places the bus and raises the instruction.
// Confirming that instruction starts the clock and shows the first minimap marker. Most steps read
// the trip through _currentLevel and its CurrentPoint, so they do nothing useful until the routine
// has stored the level. The bus is looked up afresh at each use, and a missing scene object
// usually ends a step early.
GameController::GameController(const GameController& other) = default;

// --- small helpers ---------------------------------------------------------------------

BusManager* GameController::Bus() const {
  const VehicalsInstanceManager* vehicles = _vehicalsInstanceManager.Get();
  return vehicles != nullptr ? vehicles->CurrentVehical() : nullptr;
}

// Callers must take null as an answer: it comes back when there is no vehicle manager, no current
// bus, or no vehicle on that bus.
engine::VehicleController* GameController::BusVehicle() const {
  BusManager* bus = Bus();
  return bus != nullptr ? bus->PlayerVehical() : nullptr;
}

// With no vehicle the speed is 0, which a caller can't tell from a bus that stands still.
float GameController::BusSpeed() const {
  const engine::VehicleController* vehicle = BusVehicle();
  return vehicle != nullptr ? vehicle->Speed() : 0.0f;
}

SharedFloat& GameController::TimerValue() const {
  // Without an assigned timer value, the shared asset of this name is used, so each caller in the
  // director still reads and writes one and the same number.
  return _timer != nullptr ? *_timer : SharedFloat::Asset("MissionTimeLeft");
}

SharedPref& GameController::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}

Point* GameController::CurrentPoint() const {
  // The level keeps ownership. A trip change can replace the point, so fetch it again after a wait
  // or in a dialog action instead of holding on to the pointer.
  return _currentLevel != nullptr ? _currentLevel->CurrentPoint.get() : nullptr;
}

BusPlateForm* GameController::CurrentPick(const Point& point) {
  // An index outside the list gives null rather than a bad read: with two pick-ups, 0 and 1 are
  // valid while -1 and 2 are not, and an empty list rejects every index. A valid slot may still
  // hold no platform, so callers check the result either way.
  const int index = point.CurrentPickPoint();
  if (index < 0 || static_cast<std::size_t>(index) >= point.Pick.size()) return nullptr;
  return point.Pick[static_cast<std::size_t>(index)].Get();
}

// A platform without a path collider or sphere is left as it is, so callers need to check only the
// platform itself.
void GameController::NodeSphere(BusPlateForm& platform, bool on) {
  const game::BusStandPathCollider* path = platform.BusStandPathCollider();
  if (path == nullptr) return;
  if (engine::SphereCollider* sphere = path->StandPathCollider()) sphere->Enabled(on);
}

// TakeOverPlatforms switches these boxes off for the stops of a trip; the end of an authored
// sub-mission switches those of its drop back on.
void GameController::StandVolumes(BusPlateForm& platform, bool on) {
  const BusStand* stand = platform.BusStandObj();
  if (stand == nullptr) return;
  for (const auto& box : stand->StandCollider()) {
    if (engine::BoxCollider* volume = box.Get()) volume->Enabled(on);
  }
}

void GameController::TakeOverPlatforms(const Point& point) {
  auto takeOver = [this](BusPlateForm* platform, PlateformLocationType service) {
    if (platform == nullptr) return;
    platform->plateFormCallback.Set(this);
    StandVolumes(*platform, false);
    platform->ServiceType(service);
  };
  // Empty slots are skipped. The drop comes after the pick-ups, so a platform listed as both ends
  // up serving as the drop.
  for (const auto& ref : point.Pick) takeOver(ref.Get(), PlateformLocationType::Pickup);
  takeOver(point.Drop.Get(), PlateformLocationType::Drop);
}

// Leaves the pick-up as the selected target and the drop unselected, the state in which a trip
// begins. It knows nothing of the previous pair, so that one has to be deselected before this
// call: done afterwards, it would switch off a platform that both trips share.
void GameController::MarkTargets(BusPlateForm* pickUp, BusPlateForm* drop) {
  if (pickUp != nullptr) {
    pickUp->IsLocationSelectedForTarget(true);
    NodeSphere(*pickUp, true);
  }
  if (drop != nullptr) {
    drop->IsLocationSelectedForTarget(false);
    NodeSphere(*drop, false);
  }
}

void GameController::SpawnPassengers(BusPlateForm& platform, int count) {
  CharactersCollector* factory = _characterInstanceManager.Get();
  BusStand* stand = platform.BusStandObj();
  if (factory == nullptr || stand == nullptr) {
    engine::LogError("Director cannot spawn passengers at {}: no passenger factory or bus stand",
                     platform.Object().Name());
    return;
  }
  // A count of zero or less creates nobody. If the factory returns null partway, the loop stops
  // and the passengers already made stay at the stand.
  for (int i = 0; i < count; ++i) {
    CharachterController* passenger = factory->CreateCharacterObject();
    if (passenger == nullptr) return;
    passenger->CurrentBusStand(stand);
    passenger->SetCharacterLocation();
    passenger->Status(CharacterStatus::Waiting);
  }
}

void GameController::ShowMessage(MessegeType type, std::string title, std::string text,
                                 std::string value, std::string button, bool autoClose,
                                 std::function<void()> action) {
  // Without a dialog the action is dropped, not run. Trips are chained through these actions, so
  // the next step, such as releasing the bus on "GO", would not follow.
  MessageDialogGamePlay* dialog = MessageDialogGamePlay::Instance();
  if (dialog == nullptr) {
    engine::LogError("Director has no message dialog for \"{}\"", title);
    return;
  }
  MessagePanel::MessegeData data;
  data.messegeType = type;
  data.TitleMessege = std::move(title);
  data.Messege = std::move(text);
  data.ValueMessge = std::move(value);
  data.BtnText = std::move(button);
  // The flag is the reverse of autoClose: false for "Job Completed", which closes by itself, and
  // true for the instructions, which carry a button.
  data.SetAction(std::move(action), !autoClose);
  dialog->ShowMessageDialog(std::move(data), autoClose);
}

void GameController::SetTimerRequired(bool required) {
  if (UIController* display = _uiController.Get()) display->isTimerRequired = required;
}

// Undoes FreezPlayer(true) at once, without a routine. Clearing isStoped also turns a later
// ResetRigidBody into a no-op.
void GameController::ReleaseBus() {
  if (engine::VehicleController* vehicle = BusVehicle()) {
    vehicle->HandbrakeInput(0.0f);
    if (engine::Rigidbody* body = vehicle->Body())
      body->Constraints(engine::RigidbodyConstraints::None);
  }
  isStoped = false;
}

// --- mode and start-up -----------------------------------------------------------------

void GameController::OnFirstFrame() {
  // The mode has to be settled first, because the start-up routine picks its loader from _gameMode
  // and its level from selectedLevel.
  ChooseMode();
  StartRoutine(InitilizeGameParams());
  // Wired before the start-up's first wait ends, so before any use of either set.
  if (UIController* display = _uiController.Get()) {
    display->SetUiCallBackMethods(this);
    _gameCallBackMethods.Set(display);
  }
}

void GameController::ChooseMode() {
  SharedGlobalVariables& shared =
      _gameVariables != nullptr ? *_gameVariables : SharedGlobalVariables::Instance();
  _gameMode = shared.GamePlayingMode();
  switch (_gameMode) {
    case GameMode::None:
      // No mode was chosen before this scene, so the debug fields decide: free mode with the
      // forced level number, or level mode with debugLevelNo.
      if (debugfreemode) {
        _gameMode = GameMode::FreeMode;
        selectedLevel = kForcedFreeModeLevel;
      } else {
        _gameMode = GameMode::LevelsMode;
        selectedLevel = debugLevelNo;
      }
      break;
    case GameMode::LevelsMode:
      selectedLevel = shared.LevelNo();
      shared.GameCurrentSceneMode(GameSceneMode::GamePlay);
      break;
    case GameMode::FreeMode:
      selectedLevel = shared.LevelNo();
      break;
  }
}

engine::Routine GameController::InitilizeGameParams() {
  // _currentLevel is not set during this wait, so a callback that goes through CurrentPoint may
  // find no trip yet.
  co_await engine::WaitSeconds{kStartUpDelay};

  LevelsCollector* levels = _levelInstanceManager.Get();
  if (levels == nullptr) {
    engine::LogError("Director has no level list");
    co_return;
  }
  Level* level = nullptr;
  if (_gameMode == GameMode::LevelsMode) {
    // Level numbers start at 1 while the loader is given a position counted from 0: level 1 asks
    // for 0, level 5 for 4. Free mode passes no number at all.
    level = levels->LoadLevelModeLevelToPlay(selectedLevel - 1);
  } else if (_gameMode == GameMode::FreeMode) {
    level = levels->LoadFreeModeLevelToPlay();
  } else {
    co_return;
  }
  if (level == nullptr || level->CurrentPoint == nullptr) co_return;
  level->CurrentLevelReward(0);
  Point& point = *level->CurrentPoint;

  // Done before the bus is switched on and placed, so the stand volumes are already off and the
  // callbacks set when it appears.
  TakeOverPlatforms(point);
  _currentLevel = level;

  // The level is already stored here, so returning at this point leaves CurrentPoint usable but
  // the bus unplaced and the instruction unshown.
  BusPlateForm* pick = CurrentPick(point);
  if (pick == nullptr) {
    engine::LogError("Level {} has no pick-up platform at {}", level->LevelNo,
                     point.CurrentPickPoint());
    co_return;
  }
  SpawnPassengers(*pick, point.PassengerToPick);

  // Both are checked before anything moves; if both are missing, the log names the start point.
  const engine::Transform* start = level->StartPoint.Get();
  if (start == nullptr || Bus() == nullptr) {
    engine::LogError("Director cannot place the bus: no {}",
                     start == nullptr ? "start point" : "bus");
    co_return;
  }
  SetupBus(*start);

  MarkTargets(pick, point.Drop.Get());
  if (DirectorRoute* route = _navigationGraph.Get()) route->IsPathNeeded(true);
  // Started but not awaited: the brake is held over the coming frames while this routine goes on
  // to the instruction.
  StartRoutine(ApplyBrake());

  // Gives the scene a frame with the bus in place and the pick-up's sphere on before the route
  // length is first read.
  co_await engine::NextFrame{};
  OnStartEngine();
}

void GameController::SetupBus(const engine::Transform& truckLocation) {
  BusManager* bus = Bus();
  if (bus == nullptr) return;
  engine::SceneObject& object = bus->Object();
  object.SetActive(true);
  if (engine::MinimapView* map = _miniMap.Get()) map->Target(&object);
  engine::Transform& transform = object.GetTransform();
  // The bus is set down slightly above the start point so that it settles onto the ground instead
  // of starting inside it. With a lift of 0.5, a start height of 10 becomes 10.5.
  transform.Position(truckLocation.Position() + engine::Vec3(0.0f, kStartLift, 0.0f));
  // Built from the forward direction and world up, so any roll of the start point is not passed on
  // to the bus.
  transform.Rotation(engine::LookRotation(truckLocation.Forward(), engine::Vec3(0.0f, 1.0f, 0.0f)));
  bus->VehicalStatus(VehicalStatus::Vacant);
  // Bound last, when the bus already has its starting position and rotation.
  if (engine::ChaseCamera* camera = _chaseCamera.Get()) camera->Bind(object);
}

engine::Routine GameController::ApplyBrake() {
  float counter = 1.0f;
  while (counter > 0.0f) {
    engine::LogTrace("StopingFromRunning");
    // Written again on every pass, so other handbrake input can't end the hold early. The bus is
    // looked up each time because it may change between frames.
    if (engine::VehicleController* vehicle = BusVehicle()) vehicle->HandbrakeInput(1.0f);
    co_await engine::NextFrame{};
    // Scaling by frame time makes the hold last about 1 / kBrakeRate seconds at any frame rate: a
    // rate of 0.5 would give two seconds. No zero is written at the end, so the brake keeps its
    // last value until something else sets it.
    counter -= kBrakeRate * GetEngine().GetTime().DeltaTime();
  }
  co_await engine::NextFrame{};
}

engine::Routine GameController::FreezPlayer(bool isActive) {
  // The whole change happens before the routine's one wait. The flag is set even without a
  // vehicle, and ResetRigidBody relies on it.
  isStoped = isActive;
  if (engine::VehicleController* vehicle = BusVehicle()) {
    vehicle->HandbrakeInput(isActive ? 1.0f : 0.0f);
    if (engine::Rigidbody* body = vehicle->Body()) {
      body->Constraints(isActive ? engine::RigidbodyConstraints::FreezeAll
                                 : engine::RigidbodyConstraints::None);
    }
  }
  co_await engine::NextFrame{};
}

void GameController::ResetRigidBody() {
  // The check keeps a bus that was not frozen from losing its handbrake, for example during the
  // start-up hold.
  if (isStoped) StartRoutine(FreezPlayer(false));
}

void GameController::OnStartEngine() {
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get()) display->OnGameStart();
  // A point exists only if _currentLevel does, so this check also covers the direct uses of
  // _currentLevel below.
  Point* point = CurrentPoint();
  if (point == nullptr) return;
  ShowMessage(MessegeType::PickInfo, "Instruction", point->PickMessage, "", "Play", false, [this] {
    // The start confirm action.
    if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
      display->OnPassengerPickEnd();
    InstantiateMapIcon();
    // Fetched again because this runs when the player confirms, possibly many frames after the
    // outer point was read.
    Point* playing = CurrentPoint();
    if (playing != nullptr && playing->isTimeLimitation) {
      // A cash trip's limit comes from its route, measured once the pick-up's node sphere has
      // found its road node: that may be a step after the instruction came up, when the
      // length taken below was still 0 and the trip would fail a second after "Play".
      const DirectorRoute* route = _navigationGraph.Get();
      if (_currentLevel->LevelTargetModeValue() == LevelTargetMode::CashTarget &&
          route != nullptr) {
        playing->TimeLimit = route->CurrentPathDestance() / kRouteLengthPerSecond;
      }
      SetTimerRequired(true);
      // Must be set before MissionTimer, whose routine counts this field down. It fails the trip
      // once the value drops below zero, so a limit of 30 ends on the 31st counted second.
      timerReverse = playing->TimeLimit;
      TimerValue().Value(timerReverse);
      MissionTimer();
    } else {
      SetTimerRequired(false);
    }
  });
  if (UIController* display = _uiController.Get()) {
    if (_currentLevel->LevelTargetModeValue() == LevelTargetMode::CashTarget) {
      display->UpdateCashValue(_currentLevel->IsLevelEarndReward(), _currentLevel->LevelReward(),
                               true);
    } else {
      display->UpdateCashValue(0, 0, false);
    }
  }
  if (_currentLevel->LevelTargetModeValue() == LevelTargetMode::CashTarget) {
    if (const DirectorRoute* route = _navigationGraph.Get()) {
      // An early figure from the route as it stands now; for a timed trip, confirming the
      // instruction replaces it.
      point->TimeLimit = route->CurrentPathDestance() / kRouteLengthPerSecond;
    }
  }
  if (UIFader* fader = GetEngine().ActiveScene().FindObjectOfType<UIFader>()) fader->Fade();
}

// --- the route target ------------------------------------------------------------------

void GameController::OnStationSelectForTarget(GraphNode& graphNode) {
  DirectorRoute* route = _navigationGraph.Get();
  if (route == nullptr) return;
  // The target goes in first, since GetDistanceFromPathNode stores no length while the route has
  // none.
  route->TargetNode(&graphNode);
  GetDistanceFromPathNode(graphNode);
  route->IsPathNeeded(true);
}

void GameController::GetDistanceFromPathNode(GraphNode& TargetNode) {
  DirectorRoute* route = _navigationGraph.Get();
  const BusManager* bus = Bus();
  if (route == nullptr || bus == nullptr) return;
  // The length runs from the road node nearest the bus, so the gap between bus and node is not
  // counted. On an early return the route keeps its previous length.
  GraphNode* nearest = NearestTo(route->Nodes(), bus->GetTransform().Position());
  if (nearest == nullptr || route->TargetNode() == nullptr) return;
  route->CurrentPathDestance(route->GetShortestPath(*nearest, TargetNode).length());
}

// --- minimap markers -------------------------------------------------------------------

void GameController::InstantiateMapIcon() {
  // Nothing visited yet, or a drop just served, means a pick-up comes next; after a pick-up the
  // drop is next.
  if (_lastVisitiedPlateForm == PlateformLocationType::None ||
      _lastVisitiedPlateForm == PlateformLocationType::Drop) {
    InitPickLocationTargetIcon();
  } else if (_lastVisitiedPlateForm == PlateformLocationType::Pickup) {
    InitDropLocationTargetIcon();
  }
}

// Each kind's marker is copied from its template once; later trips point it at their
// platform and show it again, and serving the stop hides it (marker and minimap icon).
MapItem& GameController::ShowMarker(engine::Ref<MapItem>& kept, const MapItem& markerTemplate,
                                    engine::Transform& target) {
  MapItem* marker = kept.Get();
  if (marker == nullptr) {
    marker = &GetEngine().ActiveScene().Instantiate(markerTemplate);
    kept = marker;
  } else {
    // Reverses HideMarker, which hides the item and then deactivates the object; here the object
    // is active again before its item is shown.
    marker->Object().SetActive(true);
    if (marker->SubObject() != nullptr) marker->ShowItem();
  }
  marker->Target = &target;
  return *marker;
}

void GameController::InitPickLocationTargetIcon() {
  const MapItem* icon = _pickLocationIcon.Get();
  Point* point = CurrentPoint();
  if (icon == nullptr || point == nullptr) return;
  BusPlateForm* pick = CurrentPick(*point);
  if (pick == nullptr) return;
  ShowMarker(cacheItemPick, *icon, pick->GetTransform());
}

void GameController::InitDropLocationTargetIcon() {
  const MapItem* icon = _dropLocationIcon.Get();
  Point* point = CurrentPoint();
  BusPlateForm* drop = point != nullptr ? point->Drop.Get() : nullptr;
  if (icon == nullptr || drop == nullptr) return;
  ShowMarker(cacheItemDrop, *icon, drop->GetTransform());
}

namespace {
void HideMarker(MapItem* marker) {
  // Null until the first marker of that kind has been made, so clearing early does nothing. The
  // hidden copy stays in its cache for the next trip.
  if (marker == nullptr) return;
  if (marker->SubObject() != nullptr) marker->HideItem();
  marker->Object().SetActive(false);
}
}  // namespace

void GameController::ClearPickLocationFromMapOnPick() { HideMarker(cacheItemPick.Get()); }
void GameController::ClearDropLocationFromMapOnPick() { HideMarker(cacheItemDrop.Get()); }

}  // namespace game
