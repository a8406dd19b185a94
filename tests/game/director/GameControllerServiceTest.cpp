// The stop at a platform: the stay slider and the holding watcher, the hold, boarding and
// alighting one by one with their waits, "GO" after boarding, leaving a served platform.

#include <map>

#include "engine/ui/Slider.h"

#include "DirectorScene.h"

namespace director_test {
namespace {

constexpr float kFrameSlack = 0.05f;

class GameControllerServiceTest : public DirectorScene {
 protected:
  // A level of one trip from A to B (or as given), started and "Play" pressed.
  void Begin(const std::vector<Trip>& trips = {{{0}, 1}}) {
    BeginLevel(trips);
    Run(2.2f);  // past the start-up brake
  }

  // Parks at a platform and runs until the bus is held; returns the seconds it took.
  float StopUntilHeld(std::size_t index, float limit = 4.0f) {
    ParkAt(index);
    const float parked = Now();
    if (!RunUntil([&] { return Held(); }, limit)) return -1.0f;
    return Now() - parked;
  }

  struct Sent {
    float at = 0.0f;
    engine::SceneObject* target = nullptr;
  };
  // When (since `from`) each passenger was first sent on its way by the director, and where.
  std::map<game::CharachterController*, Sent> SentAt(
      const std::vector<game::CharachterController*>& passengers, float from, float seconds,
      const std::function<bool(game::CharachterController&)>& sent) {
    std::map<game::CharachterController*, Sent> at;
    RunUntil(
        [&] {
          for (auto* passenger : passengers) {
            if (!at.contains(passenger) && sent(*passenger))
              at[passenger] = {Now() - from, passenger->TargetPos()};
          }
          return at.size() == passengers.size();
        },
        seconds);
    return at;
  }

  static std::vector<game::CharachterController*> Listed(game::BusStand& stand) {
    std::vector<game::CharachterController*> listed;
    for (const auto& passenger : stand.Characters()) listed.push_back(passenger.Get());
    return listed;
  }
};

TEST_F(GameControllerServiceTest, StaySliderFillsThenTheBusIsHeldAndServiceStarts) {
  Begin();
  ParkAt(0);
  const float parked = Now();
  Run(0.1f);
  EXPECT_TRUE(SliderShown());
  ASSERT_TRUE(RunUntil([&] { return Held(); }, 4.0f));
  EXPECT_NEAR(Now() - parked, 2.9f / 1.5f, 0.1f);
  EXPECT_FALSE(SliderShown());
  EXPECT_GT(StaySlider().Value(), 0.0f);
  Frame();

  // Service start.
  EXPECT_EQ(Plat(0).HoldStatus(), game::PlateformStatus::Holded);
  EXPECT_FALSE(Plat(0).IsLocationSelectedForTarget());
  EXPECT_FALSE(platforms[0].indicator->ActiveSelf());
  EXPECT_EQ(bus.manager->PlateFormOnDirection(), game::PlateFormOnDirection::Right);
  EXPECT_EQ(director->_lastVisitiedPlateForm, game::PlateformLocationType::Pickup);
  EXPECT_EQ(route.dataCleared, 1);
  EXPECT_EQ(chase->Mode(), engine::CameraMode::Fixed);
  EXPECT_EQ(chase->CurrentFace(), static_cast<int>(game::CameraFace::Right));
  EXPECT_TRUE(director->_isOnPlateForm);
  EXPECT_FALSE(DrivingPanelShown());
  EXPECT_EQ(Markers(game::IconType::Pick), 0u);
  EXPECT_EQ(bus.manager->VehicalStatus(), game::VehicalStatus::Occupied);
  EXPECT_FALSE(director->_routinePlateform.Empty());
}

struct MoveOffCase {
  const char* name;
  float standFor;  // seconds standing before moving off
  float arriveKmh;
};

class GameControllerMoveOffTest : public GameControllerServiceTest,
                                  public ::testing::WithParamInterface<MoveOffCase> {};

TEST_P(GameControllerMoveOffTest, MovingOffAtTheTargetAbandonsTheStopUntilTheNextStandstill) {
  const MoveOffCase& c = GetParam();
  Begin();
  ParkAt(0, c.arriveKmh);
  Run(c.standFor);
  Speed(1.2f);
  Run(1.0f);  // rolling in the bay
  EXPECT_FALSE(director->isStoped &&
               vehicle->Body()->Constraints() == engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(SliderShown());
  EXPECT_TRUE(director->_routinePlateform.Empty());
  EXPECT_EQ(Plat(0).HoldStatus(), game::PlateformStatus::None);
  EXPECT_TRUE(Plat(0).IsLocationSelectedForTarget());

  // The next standstill in the bay starts over and holds after the full slider.
  Speed(0.0f);
  const float stopped = Now();
  const bool held = RunUntil([&] { return Held(); }, 4.0f);
  ASSERT_TRUE(held) << "speed " << vehicle->Speed() << " slider " << SliderShown() << " flow "
                    << director->routineMainDrop.Empty() << " stoped " << director->isStoped
                    << " hb " << vehicle->HandbrakeInput();
  EXPECT_NEAR(Now() - stopped, 2.9f / 1.5f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Stops, GameControllerMoveOffTest,
                         ::testing::Values(MoveOffCase{"ShortStop", 1.5f, 0.0f},
                                           MoveOffCase{"Rolling", 0.5f, 1.2f},
                                           MoveOffCase{"JustMissed", 1.88f, 0.0f}),
                         [](const ::testing::TestParamInfo<MoveOffCase>& param) {
                           return std::string(param.param.name);
                         });

// Every later target stop keeps the move-off rule: the first stop's watcher, stopped once
// the bus was held there, must not pass for one still watching.
class GameControllerLaterStopsTest : public GameControllerServiceTest,
                                     public ::testing::WithParamInterface<bool> {
 protected:
  const game::Point& Playing() const { return Need(director->CurrentLevel()->CurrentPoint.get()); }
  std::size_t PickIndex() const {
    const auto at = static_cast<std::size_t>(Playing().CurrentPickPoint());
    return PlatformIndex(Playing().Pick.at(at).Get());
  }
  std::size_t DropIndex() const { return PlatformIndex(Playing().Drop.Get()); }

  // A standstill of about a second at the target, then rolling off while the slider fills.
  void ExpectMovingOffAbandons(std::size_t index) {
    SCOPED_TRACE("platform " + std::to_string(index));
    ASSERT_TRUE(Plat(index).IsLocationSelectedForTarget());
    ParkAt(index);
    Run(1.0f);
    ASSERT_TRUE(SliderShown());
    Speed(1.2f);
    Run(1.5f);  // the slider would have been full by now
    EXPECT_NE(vehicle->Body()->Constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(director->_isOnPlateForm);
    EXPECT_FALSE(SliderShown());
    EXPECT_TRUE(director->routineMainDrop.Empty());
    EXPECT_TRUE(director->_routinePlateform.Empty());
    EXPECT_NE(Plat(index).HoldStatus(), game::PlateformStatus::Holded);
    Speed(0.0f);
  }
};

TEST_P(GameControllerLaterStopsTest, MovingOffAbandonsTheSecondAndThirdTargetStopsToo) {
  const bool freeMode = GetParam();
  BuildWorld();
  AddLevel({{{0}, 1}, {{2}, 3}});
  AddDirector(freeMode);
  StartUp();
  PressPick();
  Frame();
  Run(2.2f);  // past the start-up brake

  ServeAt(PickIndex(), "PickService");
  PressDrop();
  DriveAway();

  const std::size_t drop = DropIndex();
  ExpectMovingOffAbandons(drop);
  ParkAt(drop);
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Job Completed"); }, 30.0f));
  NextTrip();

  const std::size_t pick = PickIndex();
  ExpectMovingOffAbandons(pick);
  ServeAt(pick, "PickService");
}

INSTANTIATE_TEST_SUITE_P(Modes, GameControllerLaterStopsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "FreeMode" : "Level");
                         });

TEST_F(GameControllerServiceTest, StandingInTheTargetBayKeepsOneHoldingWatcher) {
  Begin();
  ParkAt(0);
  Run(0.2f);
  const std::size_t watching = engine.GetScheduler().LiveRoutines();
  // The bay reports every physics step while the slider fills: no watcher more each time.
  Run(1.2f);
  EXPECT_FALSE(Held());
  EXPECT_LE(engine.GetScheduler().LiveRoutines(), watching + 2);
  // Rolling away still ends the wait.
  Speed(5.0f);
  Run(0.2f);
  EXPECT_FALSE(SliderShown());
}

TEST_F(GameControllerServiceTest, AtAPlatformNotSelectedMovingOnDoesNotStopTheHold) {
  Begin();
  Plat(0).IsLocationSelectedForTarget(false);
  ParkAt(0);
  Run(0.5f);
  Speed(5.0f);
  ASSERT_TRUE(RunUntil([&] { return Held(); }, 3.0f));
}

TEST_F(GameControllerServiceTest, RollingIntoABayThatIsNotTheTargetStillServesOnceStopped) {
  // No watcher runs here, so nothing else would clear a flow that ended on arrival.
  Begin();
  Plat(0).IsLocationSelectedForTarget(false);
  ParkAt(0, 3.0f);
  Run(0.5f);
  EXPECT_FALSE(SliderShown());
  Speed(0.0f);
  ASSERT_TRUE(RunUntil([&] { return Held(); }, 3.0f));
  EXPECT_TRUE(RunUntil([&] { return ShowingMessage("PickService"); }, 20.0f));
}

TEST_F(GameControllerServiceTest, BoardersLeaveOneByOneForTheNearestDoorAndCapacityLimitsThem) {
  Begin({{{0}, 1, 100, 0.0f, false, 3}});
  std::vector<game::CharachterController*> waiting = Listed(Stand(0));
  ASSERT_EQ(waiting.size(), 3u);
  const float held = StopUntilHeld(0);
  ASSERT_GT(held, 0.0f);
  const float from = Now();
  auto sent = SentAt(waiting, from, 6.0f,
                     [](game::CharachterController& p) { return p.TargetPos() != nullptr; });
  ASSERT_EQ(sent.size(), 3u);
  // 1 s, 0.5 s, then 0.8 s after the first and 1.1 s after the second (plus the frame in
  // which the hold settles).
  EXPECT_NEAR(sent[waiting[0]].at, 1.5f, kFrameSlack + 0.02f);
  EXPECT_NEAR(sent[waiting[1]].at - sent[waiting[0]].at, 0.8f, kFrameSlack);
  EXPECT_NEAR(sent[waiting[2]].at - sent[waiting[1]].at, 1.1f, kFrameSlack);
  // Slots at z -3, 0, +3 beside the bay; the bus's doors at z -3 (rear) and +3 (front).
  EXPECT_EQ(sent[waiting[0]].target, &bus.rearDoor->Object());
  EXPECT_EQ(sent[waiting[1]].target, &bus.rearDoor->Object());
  EXPECT_EQ(sent[waiting[2]].target, &bus.frontDoor->Object());

  // The routine ends only once every boarder has stopped: then the after-boarding message.
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("PickService"); }, 20.0f));
  EXPECT_EQ(Aboard(), 3u);
  for (auto* passenger : waiting) {
    EXPECT_FALSE(passenger->IsMoving());
    EXPECT_EQ(passenger->Status(), game::CharacterStatus::InBus);
  }
  EXPECT_EQ(LastMessage().messegeType, game::MessegeType::DropInfo);
  EXPECT_EQ(LastMessage().Messege, "Drive to 1");
  EXPECT_EQ(LastMessage().BtnText, "GO");
  EXPECT_TRUE(Held());
}

TEST_F(GameControllerServiceTest, StandCapacityLeavesTheRestWaiting) {
  Begin({{{0}, 1, 100, 0.0f, false, 3}});
  Stand(0).PassengerCapacity(2);
  std::vector<game::CharachterController*> waiting = Listed(Stand(0));
  ServeAt(0, "PickService");
  EXPECT_EQ(Aboard(), 2u);
  ASSERT_EQ(Stand(0).Characters().size(), 1u);
  EXPECT_EQ(Stand(0).Characters().front().Get(), waiting[2]);
  EXPECT_EQ(waiting[2]->Status(), game::CharacterStatus::Waiting);
}

TEST_F(GameControllerServiceTest, GoReleasesTheBusAndLeadsToTheDrop) {
  Begin();
  ServeAt(0, "PickService");
  EXPECT_TRUE(Plat(1).IsLocationSelectedForTarget());
  EXPECT_TRUE(SphereOn(1));
  EXPECT_FALSE(SphereOn(0));
  // The camera swings to the back, then the chase view returns 0.5 s later.
  EXPECT_EQ(chase->CurrentFace(), static_cast<int>(game::CameraFace::Back));
  Run(0.6f);
  EXPECT_EQ(chase->Mode(), engine::CameraMode::ThirdPerson);
  EXPECT_TRUE(Held());

  PressDrop();
  Frame();
  EXPECT_TRUE(Released());
  EXPECT_TRUE(DrivingPanelShown());
  EXPECT_FALSE(director->_isOnPlateForm);
  EXPECT_EQ(Markers(game::IconType::Drop), 1u);
  EXPECT_EQ(Need(director->cacheItemDrop.Get()).Target.Get(), &Plat(1).GetTransform());
  EXPECT_TRUE(route.pathNeeded);

  // Leaving the served platform resets it.
  DriveAway();
  EXPECT_EQ(Plat(0).HoldStatus(), game::PlateformStatus::None);
  EXPECT_EQ(Plat(0).ServiceType(), game::PlateformLocationType::None);
  EXPECT_TRUE(director->routineMainDrop.Empty());
}

TEST_F(GameControllerServiceTest, AFurtherPickUpFollowsOnTheSameTrip) {
  Begin({{{0, 2}, 1, 100, 0.0f, false, 2}});
  ServeAt(0, "PickService");
  game::Point& point = *director->CurrentLevel()->CurrentPoint;
  EXPECT_EQ(point.CurrentPickPoint(), 1);
  EXPECT_TRUE(Plat(2).IsLocationSelectedForTarget());
  EXPECT_TRUE(platforms[2].indicator->ActiveSelf());
  EXPECT_EQ(Stand(2).Characters().size(), 2u);
  PressDrop();
  Frame();
  EXPECT_EQ(Markers(game::IconType::Pick), 1u);
  EXPECT_EQ(Markers(game::IconType::Drop), 0u);
  for (auto* item : scene().FindObjectsOfType<game::MapItem>(true)) {
    if (!item->Object().IsTemplate()) {
      EXPECT_EQ(item->Target.Get(), &Plat(2).GetTransform());
    }
  }
}

TEST_F(GameControllerServiceTest, GoPurgesEveryPassengerNeitherWaitingNorAboard) {
  Begin();
  // Two neighbours in the pool that are done with, one listed on a stand, and a waiter.
  auto make = [&](game::CharacterStatus status, game::BusStand* listedOn) {
    game::CharachterController* made = factory->CreateCharacterObject();
    made->Status(status);
    if (listedOn != nullptr) listedOn->Characters().emplace_back(made);
    return engine::Ref<game::CharachterController>(made);
  };
  auto walking = make(game::CharacterStatus::Walking, &Stand(3));
  auto onStand = make(game::CharacterStatus::OnBusStand, nullptr);
  auto waiter = make(game::CharacterStatus::Waiting, &Stand(3));
  ServeAt(0, "PickService");
  PressDrop();
  Frame();
  // Done with: hidden and back to how a fresh passenger starts, kept for later trips.
  for (const auto& done : {walking, onStand}) {
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->Object().ActiveSelf());
    EXPECT_EQ(done->Status(), game::CharacterStatus::None);
  }
  EXPECT_TRUE(waiter && waiter->Object().ActiveSelf());
  ASSERT_EQ(Stand(3).Characters().size(), 1u);
  EXPECT_EQ(Stand(3).Characters().front().Get(), waiter.Get());
  for (const auto& passenger : factory->PassengerList()) {
    const game::CharacterStatus status = Need(passenger.Get()).Status();
    EXPECT_TRUE(status == game::CharacterStatus::Waiting || status == game::CharacterStatus::InBus);
  }
}

TEST_F(GameControllerServiceTest, AlightersLeaveLastInFirstOutWithGrowingWaits) {
  Begin({{{0}, 1, 100, 0.0f, false, 3}, {{2}, 3}});
  ServeAt(0, "PickService");
  std::vector<game::CharachterController*> aboard;
  for (auto copy = bus.manager->PassengerInBus(); !copy.empty(); copy.pop())
    aboard.push_back(copy.top().Get());
  ASSERT_EQ(aboard.size(), 3u);  // last boarded first
  PressDrop();
  DriveAway();
  ASSERT_GT(StopUntilHeld(1), 0.0f);
  const float from = Now();
  auto left = SentAt(aboard, from, 8.0f, [](game::CharachterController& p) {
    return p.Status() != game::CharacterStatus::InBus;
  });
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[aboard[0]].at, 1.5f, kFrameSlack + 0.02f);
  EXPECT_NEAR(left[aboard[1]].at - left[aboard[0]].at, 0.8f, kFrameSlack);
  EXPECT_NEAR(left[aboard[2]].at - left[aboard[1]].at, 1.1f, kFrameSlack);
  EXPECT_TRUE(StandVolumeOn(1));

  // The trip ends only when all have reached the stand.
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Job Completed"); }, 20.0f));
  for (auto* passenger : aboard) EXPECT_FALSE(passenger->IsMoving());
  EXPECT_EQ(Aboard(), 0u);
  EXPECT_EQ(Stand(1).Characters().size(), 3u);
  EXPECT_EQ(bus.manager->VehicalStatus(), game::VehicalStatus::Vacant);
  EXPECT_EQ(pool->PickUpPrevPlatFrom(), &Plat(0));
  EXPECT_EQ(pool->DropPrevPlatFrom(), &Plat(1));
  EXPECT_FALSE(route.pathNeeded && route.linesCleared == 0);
}

TEST_F(GameControllerServiceTest, AnEmptyBusSkipsThePassengerWaits) {
  Begin({{{0}, 1, 100, 0.0f, false, 1}, {{2}, 3}});
  Stand(0).Characters().clear();  // nobody to board
  ServeAt(0, "PickService");
  EXPECT_EQ(Aboard(), 0u);
  PressDrop();
  DriveAway();
  ASSERT_GT(StopUntilHeld(1), 0.0f);
  const float from = Now();
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Job Completed"); }, 1.0f));
  EXPECT_LT(Now() - from, 0.2f);
}

TEST_F(GameControllerServiceTest, AServedPlatformDoesNotHoldTheBusAgain) {
  // The level's platforms keep the director as their callback after their service; a
  // standstill there must not hold the bus for good: it is not held at all.
  Begin();
  ServeAt(0, "PickService");
  PressDrop();
  DriveAway();
  ASSERT_EQ(Plat(0).ServiceType(), game::PlateformLocationType::None);
  ParkAt(0);
  Run(3.0f);
  EXPECT_FALSE(SliderShown());
  EXPECT_TRUE(Released());
  EXPECT_TRUE(DrivingPanelShown());
  EXPECT_TRUE(director->routineMainDrop.Empty());
}

TEST_F(GameControllerServiceTest, SliderGlideReachesItsTargetAndEndsEvenBeyondTheSlidersRange) {
  Begin();
  engine::Slider& slider = StaySlider();
  slider.MinValue(0.0f);
  slider.MaxValue(1.0f);
  slider.Value(0.0f);
  // 2 % of the target per second: 50 s to the target, whatever the range holds it to.
  engine::RoutineHandle glide = director->StartRoutine(director->LerpSliderValues(2.0f));
  Run(25.0f);
  EXPECT_TRUE(glide.IsRunning());
  Run(26.0f);
  EXPECT_TRUE(glide.HasEnded());
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

}  // namespace
}  // namespace director_test
