#pragma once
// The director of the gameplay scene (one per scene). On the first frame it picks free mode
// or a numbered level, wires the HUD's callbacks and starts InitilizeGameParams, which loads
// the level's trip, spawns the waiting passengers, places the bus at the start point, holds
// it with the handbrake for two seconds and shows the opening instruction. From then on it
// reacts: platforms report the bus (PlateFormCallback), the HUD reports panel events
// (UiCallBackMethods), and it drives the HUD through GameControllerCallBackMethods.
//
// The code is split by topic: GameControllerStartUp.cpp (mode, start-up, bus, markers),
// GameControllerService.cpp (the stop at a platform: slider, hold, boarding, alighting),
// GameControllerTimer.cpp (mission timer, completion, HUD callbacks) and
// GameControllerTrips.cpp (trip advance and rewards).
//
// A gameplay scene wires: the HUD (_uiController), the level list, the platform pool, the
// vehicle spawner, the passenger factory, the chase camera and the cinematic switch, the
// driving buttons, the minimap and the two marker templates, and the route (DirectorRoute
// over the road graph and the bus's route tracker). Shared assets left null are the
// process-wide ones.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/director/CameraFace.h"
#include "game/director/DirectorRoute.h"
#include "game/hud/GameControllerCallBackMethods.h"
#include "game/hud/MessegeType.h"
#include "game/hud/UiCallBackMethods.h"
#include "game/state/GameMode.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/PlateformLocationType.h"

namespace engine {
class ChaseCamera;
class DrivingButtons;
class MinimapView;
class Transform;
class VehicleController;
}  // namespace engine

namespace game {

class BusManager;
class BusStand;
class CenamaticCamera;
class CharachterController;
class CharactersCollector;
class GraphNode;
class Level;
class LevelsCollector;
class MapItem;
class PlatformInstanceManager;
class Point;
class SharedFloat;
class SharedGlobalVariables;
class SharedPref;
class UIController;
class VehicalsInstanceManager;

// UiCallBackMethods is UIController::UiCallBackMethods; naming it through its own header
// keeps the display and the director from needing each other complete.
class GameController : public engine::Component,
                       public BusPlateForm::PlateFormCallback,
                       public game::UiCallBackMethods {
 public:
  using GameControllerCallBackMethods = game::GameControllerCallBackMethods;

  GameController() = default;
  GameController(const GameController& other);

  // Start-up waits this long so that the bus is spawned and the platforms have reset.
  static constexpr float kStartUpDelay = 0.2f;
  // The bus is placed this far above the start point.
  static constexpr float kStartLift = 0.5f;
  // The handbrake is forced on for 1 / kBrakeRate seconds at start.
  static constexpr float kBrakeRate = 0.5f;
  // Below this the bus counts as standing (km/h).
  static constexpr float kStandingSpeedKmh = 1.0f;
  // The stay slider fills by this much per second and is full above kStayFull (~1.93 s).
  static constexpr float kStayFillRate = 1.5f;
  static constexpr float kStayFull = 2.9f;
  // A cash trip's time limit: route length over this.
  static constexpr float kRouteLengthPerSecond = 11.0f;
  // A free trip pays this per passenger the point spawns.
  static constexpr int kFreeRewardPerPassenger = 20;
  // A cash trip within this of the target pays exactly what is left.
  static constexpr int kCashTopUp = 15;
  // How far a drawn trip may lie from the bus, and the drop from the pick-up.
  static constexpr float kTripDistance = 1000.0f;

  // Editor values.
  bool debugfreemode = false;
  int debugLevelNo = 1;
  engine::Ref<engine::DrivingButtons> _mobileButtons;

  GameMode _gameMode = GameMode::None;
  // Shared assets; null: the process-wide ones ("MissionTimeLeft" for the timer).
  SharedGlobalVariables* _gameVariables = nullptr;
  SharedPref* _prefController = nullptr;
  SharedFloat* _timer = nullptr;

  engine::Ref<engine::ChaseCamera> _chaseCamera;
  engine::Ref<CenamaticCamera> _cameraSwitch;
  engine::Ref<VehicalsInstanceManager> _vehicalsInstanceManager;
  engine::Ref<UIController> _uiController;
  engine::Ref<LevelsCollector> _levelInstanceManager;
  int selectedLevel = 0;
  engine::Ref<CharactersCollector> _characterInstanceManager;
  engine::Ref<PlatformInstanceManager> _platformInstanceManager;
  // The loaded level, owned by the level list.
  Level* _currentLevel = nullptr;
  // The road graph and the bus's route tracker.
  engine::ListenerRef<DirectorRoute> _navigationGraph;
  engine::Ref<engine::MinimapView> _miniMap;
  // Marker templates and the markers made from them, shown again trip after trip.
  engine::Ref<MapItem> _pickLocationIcon;
  engine::Ref<MapItem> _dropLocationIcon;
  engine::Ref<MapItem> cacheItemPick;
  engine::Ref<MapItem> cacheItemDrop;
  PlateformLocationType _lastVisitiedPlateForm = PlateformLocationType::None;

  engine::RoutineHandle routineMainDrop;
  engine::RoutineHandle routineOnBusArrivedTimeController;
  bool isStoped = true;
  engine::RoutineHandle _routinePlateform;
  float timer = 0.0f;
  bool isCompeleted = false;
  float timerReverse = 0.0f;
  engine::RoutineHandle _timerRoutine;
  engine::ListenerRef<GameControllerCallBackMethods> _gameCallBackMethods;
  bool _isOnPlateForm = false;
  bool _isLevelComplete = false;
  bool _isSubMissionComplete = false;
  engine::RoutineHandle _sliderRoutine;
  bool isAllPassengerPickedUPOrDroped = false;

  // Properties.
  Level* CurrentLevelData() const { return _currentLevel; }
  Level* CurrentLevel() const { return _currentLevel; }
  LevelsCollector* LevelInstanceManager() const { return _levelInstanceManager.Get(); }
  VehicalsInstanceManager* VechicalInstanceManager() const {
    return _vehicalsInstanceManager.Get();
  }
  GameMode GamePlayingMode() const { return _gameMode; }
  void GamePlayingMode(GameMode mode) { _gameMode = mode; }

  void OnFirstFrame() override;

  // Start-up and the bus.
  engine::Routine InitilizeGameParams();
  void SetupBus(const engine::Transform& truckLocation);
  engine::Routine ApplyBrake();
  engine::Routine FreezPlayer(bool isActive);
  // Releases a held bus; for scene controls.
  void ResetRigidBody();
  void GetDistanceFromPathNode(GraphNode& TargetNode);

  // Minimap target markers.
  void InstantiateMapIcon();
  void InitPickLocationTargetIcon();
  void InitDropLocationTargetIcon();
  void ClearPickLocationFromMapOnPick();
  void ClearDropLocationFromMapOnPick();
  MapItem& ShowMarker(engine::Ref<MapItem>& kept, const MapItem& markerTemplate,
                      engine::Transform& target);

  // BusPlateForm::PlateFormCallback.
  void OnBusArrived(BusPlateForm& busPlateForm) override;
  void OnBusLeave(BusPlateForm& busPlateForm) override;
  void OnStationSelectForTarget(GraphNode& graphNode) override;

  // UIController::UiCallBackMethods.
  void OnStartEngine() override;
  void OnLevelFailedPanelShow() override {}
  void OnLevelPausePanelShow() override {}
  void OnHideInstruction() override;
  void OnGamePlayPanelShow() override {}

  // The stop at a platform.
  engine::Routine MainFlowControllerPassengerEvent(engine::Ref<BusPlateForm> busPlateForm);
  engine::Routine OnBusHoldingStateController();
  engine::Routine UpdateStaySlider();
  engine::Routine LerpSliderValues(float TargetValue);
  engine::Routine PickChracterToMove(engine::Ref<BusPlateForm> busPlateForm,
                                     engine::Ref<BusManager> currentVehical);
  engine::Routine EliminationRoutineMain(engine::Ref<BusPlateForm> busPlateForm,
                                         engine::Ref<BusManager> currentVehical);
  // For scene controls: repeat steps of the stop.
  void OnPassengerPickStart();
  void OnPassengerPickEnd();
  void OnPassengerDropStart();

  // The mission timer.
  void MissionTimer();
  engine::Routine MissionTimerRoutine();

 private:
  // Start-up pieces.
  void ChooseMode();
  BusManager* Bus() const;
  engine::VehicleController* BusVehicle() const;
  float BusSpeed() const;
  SharedFloat& TimerValue() const;
  SharedPref& Prefs() const;
  Point* CurrentPoint() const;
  // The point's pick-up platform at CurrentPickPoint, or null.
  static BusPlateForm* CurrentPick(const Point& point);
  // Makes `count` passengers wait on the platform's stand.
  void SpawnPassengers(BusPlateForm& platform, int count);
  // The point's pick-up stops and its drop report to this director, with their stand
  // volumes off and their services set.
  void TakeOverPlatforms(const Point& point);
  // The pick-up becomes the target (indicator and node sphere on), the drop not.
  static void MarkTargets(BusPlateForm* pickUp, BusPlateForm* drop);
  static void NodeSphere(BusPlateForm& platform, bool on);
  static void StandVolumes(BusPlateForm& platform, bool on);
  void ShowMessage(MessegeType type, std::string title, std::string text, std::string value,
                   std::string button, bool autoClose, std::function<void()> action);
  void SetTimerRequired(bool required);
  void StopTimer();
  void ClearTimerRecord();
  // The bus free to drive: handbrake off, body unfrozen.
  void ReleaseBus();

  // Stop pieces.
  void RouteReset();
  void PassengerPurge();
  void PointCameraAtPlatform();
  void CameraReturn();
  void BoardConfirm();
  void AfterBoarding();

  // Trips.
  engine::Routine TripAdvanceAndEnd();
  void NextTripSetUp();
  void LevelCompletion();
  void TripEndAction();
  void NextTripAction();

  // The reward of the trip just finished, shown by the trip-end step.
  int _finishedTripReward = 0;
  // Set when the countdown clears its own record.
  bool _timerCleared = false;
  // The scene's bus stands, looked up afresh by each passenger purge into kept storage.
  std::vector<BusStand*> purgeStands_;
};

}  // namespace game
