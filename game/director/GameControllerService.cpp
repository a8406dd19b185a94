// The stop at a platform: the stay slider and the holding watcher, holding the bus, the
// passengers boarding or alighting one by one, and "GO" after boarding.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingButtons.h"
#include "game/director/CenamaticCamera.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/NearestTo.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/hud/UIController.h"
#include "game/state/SharedFloat.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusStand.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace game {

namespace {

// The waits between passengers: the first after 0.8 s, then 0.3 s longer each.
constexpr float kFirstPassengerDelay = 0.5f;
constexpr float kPassengerDelayStep = 0.3f;
// Waited before the stand's list is read; with kFirstPassengerDelay on top, the first passenger
// sets off 1.0 + 0.5 = 1.5 s into the boarding.
constexpr float kBoardingStartDelay = 1.0f;
constexpr float kAlightingStartDelay = 1.5f;
constexpr float kStillMovingRecheck = 0.5f;

void ShowSlider(engine::Slider* slider, bool shown) {
  if (slider != nullptr) slider->Object().SetActive(shown);
}

// References whose passenger is gone count as still, so a passenger removed on the way cannot keep
// the service waiting for ever.
bool AnyMoving(const std::vector<engine::Ref<CharachterController>>& passengers) {
  for (const auto& ref : passengers) {
    const CharachterController* passenger = ref.Get();
    if (passenger != nullptr && passenger->IsMoving()) return true;
  }
  return false;
}

}  // namespace

// --- shared steps ----------------------------------------------------------------------

void GameController::RouteReset() {
  DirectorRoute* route = _navigationGraph.Get();
  if (route == nullptr) return;
  route->ClearPolyLine();
  route->ForgetTouchedNodes();
}

// Drops from the factory's list the passengers who are neither waiting nor in the bus, and
// references that have gone null. Those who alighted get the status OnBusStand in
// EliminationRoutineMain, so unless it changes they go at the next purge.
void GameController::PassengerPurge() {
  CharactersCollector* factory = _characterInstanceManager.Get();
  if (factory == nullptr) return;
  bool standsFound = false;
  std::erase_if(factory->PassengerList(), [&](const engine::Ref<CharachterController>& ref) {
    CharachterController* passenger = ref.Get();
    if (passenger == nullptr) return true;
    const CharacterStatus status = passenger->Status();
    if (status == CharacterStatus::Waiting || status == CharacterStatus::InBus) return false;
    if (!standsFound) {
      // The scene is searched at most once per purge, and only when a passenger has to go.
      GetEngine().ActiveScene().FindObjectsOfType(purgeStands_, true);
      standsFound = true;
    }
    // Off any stand that still lists it, then done with.
    for (BusStand* stand : purgeStands_) {
      std::erase_if(stand->Characters(),
                    [passenger](const engine::Ref<CharachterController>& entry) {
                      return entry.Get() == passenger;
                    });
    }
    factory->Retire(*passenger);
    return true;
  });
}

// Takes the side from the bus, so the service flow must set it there first. With a side other than
// Left or Right the view stays as it is.
void GameController::PointCameraAtPlatform() {
  CenamaticCamera* camera = _cameraSwitch.Get();
  const BusManager* bus = Bus();
  if (camera == nullptr || bus == nullptr) return;
  camera->plateFormOnDirection = bus->PlateFormOnDirection();
  if (bus->PlateFormOnDirection() == PlateFormOnDirection::Right) {
    camera->enableCinaCamera(CameraFace::Right);
  } else if (bus->PlateFormOnDirection() == PlateFormOnDirection::Left) {
    camera->enableCinaCamera(CameraFace::Left);
  }
}

// The back view is set first because disableCinaCamera leaves the current view standing for 0.5 s
// before the chase view returns.
void GameController::CameraReturn() {
  CenamaticCamera* camera = _cameraSwitch.Get();
  if (camera == nullptr) return;
  if (const BusManager* bus = Bus()) camera->plateFormOnDirection = bus->PlateFormOnDirection();
  camera->enableCinaCamera(CameraFace::Back);
  camera->disableCinaCamera();
}

// --- arrival and leave -----------------------------------------------------------------

void GameController::OnBusArrived(BusPlateForm& busPlateForm) {
  engine::LogTrace("OnBusArrived :PlateformLocationType");
  if (engine::DrivingButtons* buttons = _mobileButtons.Get()) buttons->ResetGearLever();
  // One watcher is enough: the bay reports every physics step, and a new watcher each time
  // would pile up for as long as the bus stands there. The record outlives its watcher (the
  // flow stops it once the bus is held), so only a watcher still running counts.
  if (busPlateForm.IsLocationSelectedForTarget() &&
      !routineOnBusArrivedTimeController.IsRunning()) {
    routineOnBusArrivedTimeController = StartRoutine(OnBusHoldingStateController());
  }
  // A platform with no service in this trip (one served earlier) does not hold the bus at
  // all: nothing would release it again, so the player simply drives on.
  if (busPlateForm.ServiceType() == PlateformLocationType::None) return;
  // The record stays after a finished service, so the reports that keep coming while the bus
  // stands start no second one; OnBusLeave clears it for the next stop.
  if (routineMainDrop.Empty()) {
    routineMainDrop = StartRoutine(MainFlowControllerPassengerEvent(&busPlateForm));
    // A flow started while the bus still rolls ends inside that call, before it is recorded;
    // its record must not stay behind, or no later standstill here would start a new flow.
    if (routineMainDrop.HasEnded()) routineMainDrop.Reset();
  }
}

void GameController::OnBusLeave(BusPlateForm& busPlateForm) {
  routineMainDrop.Reset();
  _routinePlateform.Reset();
  busPlateForm.BusManager(nullptr);
  // Set at the start of a service, not at its end. A bus that only passed through leaves the flag
  // false, so the platform keeps its service and can still be used.
  if (isAllPassengerPickedUPOrDroped) {
    busPlateForm.HoldStatus(PlateformStatus::None);
    busPlateForm.ServiceType(PlateformLocationType::None);
    isAllPassengerPickedUPOrDroped = false;
  }
  if (busPlateForm.ServiceType() == PlateformLocationType::Pickup &&
      busPlateForm.HoldStatus() == PlateformStatus::Holded) {
    PassengerPurge();
  }
}

// --- the slider and the watcher --------------------------------------------------------

engine::Routine GameController::OnBusHoldingStateController() {
  while (BusSpeed() < kStandingSpeedKmh) co_await engine::NextFrame{};
  // Reached at 1 km/h or more, so the bus rolled on before the hold was complete; creeping at 0.6
  // km/h does not cancel it. Clearing both records lets the next standstill start over.
  if (!_sliderRoutine.Empty()) StopRoutine(_sliderRoutine);
  if (!routineMainDrop.Empty()) StopRoutine(routineMainDrop);
  if (UIController* display = _uiController.Get()) ShowSlider(display->BusStaySlider(), false);
  routineMainDrop.Reset();
  _routinePlateform.Reset();
}

engine::Routine GameController::UpdateStaySlider() {
  engine::Slider* slider = nullptr;
  if (UIController* display = _uiController.Get()) slider = display->BusStaySlider();
  ShowSlider(slider, true);
  if (slider != nullptr) slider->Value(0.0f);
  float counter = 0.0f;
  while (true) {
    engine::LogTrace("Running Slider");
    // This counter is also the clock of the hold, so it runs even without a slider. With frames of
    // 0.1 s each adds 0.15: after 19 it is 2.85, and the 20th makes it 3.0 and ends the fill.
    counter += kStayFillRate * GetEngine().GetTime().DeltaTime();
    if (slider != nullptr) slider->Value(counter);
    if (counter > kStayFull) {
      ShowSlider(slider, false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The speed depends on the target alone, not on the distance to it: towards 3 the step is 0.06 per
// second, which takes 50 s from 0. A positive target already reached or passed is set at once, and
// so is a target of 0.
engine::Routine GameController::LerpSliderValues(float TargetValue) {
  UIController* display = _uiController.Get();
  engine::Slider* slider = display != nullptr ? display->BusStaySlider() : nullptr;
  if (slider == nullptr) co_return;
  // 2 % of the target per second. The value is kept here, not read back from the slider,
  // which holds it to its range: a target beyond the range must still be passed and end.
  const float step = TargetValue / 100.0f * 2.0f;
  float value = slider->Value();
  while (true) {
    value += step * GetEngine().GetTime().DeltaTime();
    const bool passed = step > 0.0f   ? value >= TargetValue
                        : step < 0.0f ? value <= TargetValue
                                      : true;
    if (passed) {
      slider->Value(TargetValue);
      co_return;
    }
    slider->Value(value);
    co_await engine::NextFrame{};
  }
}

// --- the service flow ------------------------------------------------------------------

engine::Routine GameController::MainFlowControllerPassengerEvent(
    engine::Ref<BusPlateForm> busPlateForm) {
  // Runs one stop in order: fill the slider, freeze the bus, mark the platform as held, move the
  // passengers, turn the camera back and, after a drop, advance the trip. Until the slider is full
  // the holding watcher can still stop it.
  engine::LogTrace("busPlateForm.ServiceType == PlateformLocationType");
  if (BusSpeed() >= kStandingSpeedKmh) {
    routineMainDrop.Reset();
    _routinePlateform.Reset();
    co_return;
  }
  _sliderRoutine = StartRoutine(UpdateStaySlider());
  co_await _sliderRoutine;

  // From here the stop is settled. A watcher left running would see the bus move once it is
  // released and stop whatever service flow is recorded then.
  if (!routineOnBusArrivedTimeController.Empty()) StopRoutine(routineOnBusArrivedTimeController);
  co_await StartRoutine(FreezPlayer(true));

  BusManager* bus = Bus();
  if (!busPlateForm || bus == nullptr) co_return;
  BusPlateForm& platform = *busPlateForm;

  // Service start.
  isAllPassengerPickedUPOrDroped = true;
  platform.HoldStatus(PlateformStatus::Holded);
  // With the mark off, further reports from the bay start no new watcher in OnBusArrived.
  platform.IsLocationSelectedForTarget(false);
  _lastVisitiedPlateForm = platform.ServiceType();
  bus->PlateFormOnDirection(platform.VehicalOnDirection());
  if (DirectorRoute* route = _navigationGraph.Get()) route->ClearData();
  bus->SetDirectionOfDoors();
  platform.SetVehicalIndecatorState(false);
  PointCameraAtPlatform();
  _isOnPlateForm = true;
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerPickStart();

  // Kept from before the waits, so the steps after them follow the branch taken here even if the
  // platform's service changes meanwhile.
  const PlateformLocationType service = platform.ServiceType();
  if (service == PlateformLocationType::Pickup) {
    ClearPickLocationFromMapOnPick();
    // A recorded passenger routine is awaited, not started again, so nobody is called to the bus
    // twice.
    if (_routinePlateform.Empty()) {
      StandVolumes(platform, false);
      _routinePlateform = StartRoutine(PickChracterToMove(busPlateForm, bus));
      bus->VehicalStatus(VehicalStatus::Occupied);
    }
    co_await _routinePlateform;
    AfterBoarding();
  } else if (service == PlateformLocationType::Drop) {
    engine::LogTrace("busPlateForm.ServiceType == PlateformLocationType.Drop");
    if (_routinePlateform.Empty()) {
      StandVolumes(platform, true);
      _routinePlateform = StartRoutine(EliminationRoutineMain(busPlateForm, bus));
      PlatformInstanceManager* pool = _platformInstanceManager.Get();
      if (const Point* point = CurrentPoint(); point != nullptr && pool != nullptr) {
        pool->PickUpPrevPlatFrom(CurrentPick(*point));
        pool->DropPrevPlatFrom(point->Drop.Get());
      }
      RouteReset();
      if (DirectorRoute* route = _navigationGraph.Get()) route->IsPathNeeded(false);
    }
    co_await _routinePlateform;
    // After alighting.
    if (BusManager* served = Bus()) served->VehicalStatus(VehicalStatus::Vacant);
    ClearDropLocationFromMapOnPick();
  } else {
    // OnBusArrived starts no flow at a platform without a service; should one lose its
    // service while the slider ran, the bus is let go at once rather than held for good.
    _isOnPlateForm = false;
    ReleaseBus();
    if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
      display->OnPassengerPickEnd();
  }

  CameraReturn();
  // After a pick-up the flow ends with the bus still frozen; ReleaseBus comes in BoardConfirm,
  // once GO is pressed.
  if (service != PlateformLocationType::Drop) {
    co_await engine::NextFrame{};
    co_return;
  }
  // The trip is over.
  co_await StartRoutine(TripAdvanceAndEnd());
  co_await engine::NextFrame{};
}

// Makes the drop the target in place of the pick-up just served, or prepares the next pick-up if
// the point has one. It must run once per boarding: a second run would move CurrentPickPoint on
// again and skip a stop.
void GameController::AfterBoarding() {
  Point* point = CurrentPoint();
  if (point == nullptr) return;
  DirectorRoute* route = _navigationGraph.Get();
  BusPlateForm* pick = CurrentPick(*point);
  if (pick != nullptr) {
    pick->IsLocationSelectedForTarget(false);
    NodeSphere(*pick, false);
  }
  if (BusPlateForm* drop = point->Drop.Get()) {
    drop->IsLocationSelectedForTarget(true);
    NodeSphere(*drop, true);
    drop->ServiceType(PlateformLocationType::Drop);
  }
  if (route != nullptr) route->IsPathNeeded(true);

  // Signed, so that an empty list gives -1 rather than a huge number. With three stops last is 2:
  // after stops 0 and 1 another pick-up follows, after stop 2 only the drop.
  const int last = static_cast<int>(point->Pick.size()) - 1;
  if (point->Pick.size() > 1 && point->CurrentPickPoint() < last) {
    // A further pick-up stop follows.
    _lastVisitiedPlateForm = PlateformLocationType::None;
    if (pick != nullptr) pick->IsLocationSelectedForTarget(false);
    if (route != nullptr) route->ClearPolyLine();
    point->CurrentPickPoint(point->CurrentPickPoint() + 1);
    if (route != nullptr) {
      route->ForgetTouchedNodes();
      route->IsPathNeeded(false);
    }
    BusPlateForm* next = CurrentPick(*point);
    if (next != nullptr) next->IsLocationSelectedForTarget(true);
    if (route != nullptr) route->IsPathNeeded(true);
    if (next != nullptr) SpawnPassengers(*next, point->PassengerToPick);
  }

  ShowMessage(MessegeType::DropInfo, "PickService", point->DropMessage, "", "GO", false,
              [this] { BoardConfirm(); });
}

void GameController::BoardConfirm() {
  PassengerPurge();
  _isSubMissionComplete = false;
  _isOnPlateForm = false;
  Point* point = CurrentPoint();
  if (point == nullptr) return;
  if (_currentLevel->LevelTargetModeValue() == LevelTargetMode::CashTarget) {
    const DirectorRoute* route = _navigationGraph.Get();
    // A route length of 1100 gives 1100 / 11 = 100 s; without a route the limit is 0. The point,
    // timerReverse and the shared timer all get the value before MissionTimer is called, so that
    // they agree.
    point->TimeLimit =
        (route != nullptr ? route->CurrentPathDestance() : 0.0f) / kRouteLengthPerSecond;
    timerReverse = point->TimeLimit;
    TimerValue().Value(point->TimeLimit);
  }
  if (point->isTimeLimitation) {
    SetTimerRequired(true);
    MissionTimer();
  } else {
    SetTimerRequired(false);
  }
  ReleaseBus();
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerPickEnd();
  InstantiateMapIcon();
}

// --- boarding and alighting ------------------------------------------------------------

engine::Routine GameController::PickChracterToMove(engine::Ref<BusPlateForm> busPlateForm,
                                                   engine::Ref<BusManager> currentVehical) {
  // The pauses grow by 0.3 s: three passengers set off 1.5, 2.3 and 3.4 s after the start, and the
  // last pause of 1.4 s ends at 4.8 s, before the first check for walkers.
  co_await engine::WaitSeconds{kBoardingStartDelay};
  const BusPlateForm* platform = busPlateForm.Get();
  BusStand* stand = platform != nullptr ? platform->BusStandObj() : nullptr;
  // A list of its own, since the loop below takes passengers off the stand's list as it goes.
  std::vector<engine::Ref<CharachterController>> boarders;
  if (stand != nullptr) {
    // Limits one boarding: with a capacity of 2 and five waiting, the first two in the stand's
    // order go and three stay listed.
    int budget = stand->PassengerCapacity();
    for (const auto& ref : stand->Characters()) {
      const CharachterController* candidate = ref.Get();
      if (candidate != nullptr && candidate->Status() == CharacterStatus::Waiting) {
        boarders.push_back(ref);
        --budget;
      }
      if (budget == 0) break;
    }
  }

  float delay = kFirstPassengerDelay;
  co_await engine::WaitSeconds{kFirstPassengerDelay};
  for (const auto& boarder : boarders) {
    delay += kPassengerDelayStep;
    CharachterController* passenger = boarder.Get();
    // Fetched anew for each passenger, because the bus or the passenger may have gone during the
    // waits. The pause at the end of the turn is kept even then.
    const BusManager* vehicleNow = currentVehical.Get();
    if (passenger != nullptr && vehicleNow != nullptr && stand != nullptr) {
      // The door nearest to where this passenger stands; the first of equals.
      BusDoor* nearest = NearestTo(vehicleNow->BusDoor(), passenger->GetTransform().Position());
      std::erase_if(stand->Characters(),
                    [passenger](const engine::Ref<CharachterController>& entry) {
                      return entry.Get() == passenger;
                    });
      if (nearest != nullptr) {
        passenger->TargetPos(&nearest->Object());
        passenger->MoveCharachter();
      }
    }
    co_await engine::WaitSeconds{delay};
  }

  while (AnyMoving(boarders)) co_await engine::WaitSeconds{kStillMovingRecheck};
  co_await engine::NextFrame{};
}

// Takes passengers one at a time from the top of the bus's stack to the stand, and ends when none
// of them still moves. An empty bus skips the start delay and only waits for the next frame.
engine::Routine GameController::EliminationRoutineMain(engine::Ref<BusPlateForm> busPlateForm,
                                                       engine::Ref<BusManager> currentVehical) {
  const BusPlateForm* platform = busPlateForm.Get();
  BusStand* stand = platform != nullptr ? platform->BusStandObj() : nullptr;
  if (stand != nullptr) stand->ResetTransformActiveStatus(false);
  std::vector<engine::Ref<CharachterController>> alighted;
  const BusManager* vehicleAtStart = currentVehical.Get();
  // Fixed here as the number of turns. The stack shrinks with each pop, so with four aboard a loop
  // against its current size would stop after two.
  const std::size_t count = vehicleAtStart != nullptr ? vehicleAtStart->PassengerInBus().size() : 0;
  if (count > 0) {
    co_await engine::WaitSeconds{kAlightingStartDelay};
    float delay = kFirstPassengerDelay;
    for (std::size_t i = 0; i < count; ++i) {
      delay += kPassengerDelayStep;
      BusManager* vehicleNow = currentVehical.Get();
      if (vehicleNow != nullptr && !vehicleNow->PassengerInBus().empty()) {
        engine::Ref<CharachterController> leaving = vehicleNow->PassengerInBus().top();
        vehicleNow->PassengerInBus().pop();
        if (CharachterController* passenger = leaving.Get()) {
          // While the status is InBus, PassengerPurge would keep the passenger in the factory's
          // list.
          passenger->Status(CharacterStatus::OnBusStand);
          if (const engine::SceneObject* drop = vehicleNow->PassengerDropTransform()) {
            passenger->GetTransform().Position(drop->GetTransform().Position());
          }
          if (stand != nullptr) stand->AddPassengerToBusStand(*passenger);
          alighted.push_back(leaving);
        }
      }
      co_await engine::WaitSeconds{delay};
    }
    co_await engine::NextFrame{};
  }
  while (AnyMoving(alighted)) co_await engine::WaitSeconds{kStillMovingRecheck};
  co_await engine::NextFrame{};
}

// --- steps for scene controls ----------------------------------------------------------

void GameController::OnPassengerPickStart() {
  // Shows the side the bus has recorded, which the service flow sets; no flow is started and no
  // passenger is moved.
  PointCameraAtPlatform();
  _isOnPlateForm = true;
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerPickStart();
  engine::LogTrace("OnPassengerPickStart");
}

// Ends the view, the flag and the pick-up marker but does not call ReleaseBus, so freeing a held
// bus is left to BoardConfirm or ResetRigidBody.
void GameController::OnPassengerPickEnd() {
  CameraReturn();
  _isOnPlateForm = false;
  ClearPickLocationFromMapOnPick();
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerPickEnd();
  engine::LogTrace("OnPassengerPickEnd");
}

// Starts no alighting; taking passengers off the bus is the work of EliminationRoutineMain.
void GameController::OnPassengerDropStart() {
  _isOnPlateForm = true;
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerDropStart();
  PointCameraAtPlatform();
}

}  // namespace game
