// Passengers walk to their target, board through a door volume of the bus and stop at a
// stand volume; alighting passengers cross the doors without boarding again.

#include <string>
#include <vector>

#include "StopsScene.h"

namespace stops_test {
namespace {

// Adds a lone walker to the stops scene together with the target it heads for, which stays in a
// field so that a test can destroy it. A second StartWalk overwrites the field, so a test that
// walks several times has to destroy the earlier target first or leave it in the scene.
class PassengerTest : public StopsScene {
 protected:
  // A passenger alone at the origin, set walking to a bare target object at `to`.
  CharachterController& StartWalk(Vec3 to, float speed = 2.0f) {
    SceneObject& walker =
        World().Instantiate(PassengerTemplate("Walker", CharacterType::Man, speed));
    target = &World().CreateObject("Target");
    target->GetTransform().Position(to);
    auto& passenger = Need(walker.GetComponent<CharachterController>());
    // One frame passes before the status is set, so that the passenger's first frame is over.
    // Waiting and the target must both be in place before MoveCharachter, which does nothing for a
    // passenger that is not waiting.
    Run(1);
    passenger.Status(CharacterStatus::Waiting);
    passenger.TargetPos(target);
    passenger.MoveCharachter();
    return passenger;
  }
  SceneObject* target = nullptr;
};

// The door of the bus nearest to the passenger, as the director chooses it.
BusDoor& NearestDoor(const BusManager& bus, const CharachterController& passenger) {
  BusDoor* nearest = nullptr;
  float best = 0.0f;
  for (const auto& door : bus.BusDoor()) {
    const float d = Distance(door->GetTransform().Position(), passenger.GetTransform().Position());
    // The null test lets the first door in whatever its distance, so best needs no special
    // starting value. The strict comparison keeps the door listed first when two are equally far.
    if (nearest == nullptr || d < best) {
      nearest = door.Get();
      best = d;
    }
  }
  return Need(nearest);
}

TEST_F(PassengerTest, WaitingPassengersWalkToTheNearestDoorAndBoardLastInFirstOut) {
  Platform platform = MakePlatform(Vec3(0));
  Bus bus = MakeBus(Vec3(0));
  Run(1);
  platform.StandVolumes(false);  // as at a pick-up
  // Slots at z = -3, 0 and 3: the first two are nearest the rear door, the third the front.
  std::vector<CharachterController*> boarders{
      &Spawn(*platform.stand, "A"), &Spawn(*platform.stand, "B"), &Spawn(*platform.stand, "C")};
  Run(1);
  std::vector<std::string> doors;
  for (CharachterController* passenger : boarders) {
    BusDoor& door = NearestDoor(*bus.manager, *passenger);
    doors.push_back(door.Object().Name());
    passenger->TargetPos(&door.Object());
    passenger->MoveCharachter();
    EXPECT_EQ(passenger->Status(), CharacterStatus::Walking);
    Run(40);  // 0.8 s apart, so that they board in this order
  }
  EXPECT_EQ(doors, (std::vector<std::string>{"Rear Door", "Rear Door", "Front Door"}));
  // The limit of 500 frames is 10 s at 0.02 s each, so a passenger that never boards fails the
  // assertion instead of hanging the test.
  ASSERT_TRUE(RunUntil([&] { return bus.manager->PassengerInBus().size() == 3; }, 500));

  for (std::size_t i = 0; i < boarders.size(); ++i) {
    SCOPED_TRACE(boarders[i]->Object().Name());
    CharachterController& p = *boarders[i];
    EXPECT_EQ(p.Status(), CharacterStatus::InBus);
    EXPECT_FALSE(p.Object().ActiveSelf());
    EXPECT_FALSE(p.IsMoving());
    EXPECT_FALSE(p.IsActive());
    EXPECT_EQ(p.TargetPos(), nullptr);
    EXPECT_FALSE(p.BoardingMark().Empty()) << "boarded: holds the mark until it next stops";
    EXPECT_TRUE(p.WalkRoutine().Empty());
    EXPECT_LT(Distance(p.GetTransform().Position(), bus.passengerPoint->GetTransform().Position()),
              1e-4f);
  }
  // Each still faces the door it walked to.
  EXPECT_LT(boarders[1]->GetTransform().Forward().z, 0.0f) << "B walked back to the rear door";
  EXPECT_GT(boarders[2]->GetTransform().Forward().z, 0.0f) << "C walked to the front door";

  // A copy is emptied here; the manager's stack must stay filled for the size check at the end.
  BusManager::PassengerStack stack = bus.manager->PassengerInBus();
  std::string order;
  while (!stack.empty()) {
    order += Need(stack.top().Get()).Object().Name();
    stack.pop();
  }
  EXPECT_EQ(order, "CBA");
  // One more second beside the bus gives a passenger that was still walking or still active time
  // to be added again.
  Run(50);
  EXPECT_EQ(bus.manager->PassengerInBus().size(), 3u) << "nobody boards twice";
}

TEST_F(PassengerTest, AlightingPassengersCrossTheDoorsAndStopAtTheStand) {
  Platform pickup = MakePlatform(Vec3(0));
  Platform drop = MakePlatform(Vec3(200, 0, 0));
  Bus bus = MakeBus(Vec3(0));
  Run(1);
  // A stand volume stops the passengers that walk into it, so the volumes are off while the riders
  // walk from their slots to the doors.
  pickup.StandVolumes(false);
  std::vector<CharachterController*> riders{&Spawn(*pickup.stand, "A"), &Spawn(*pickup.stand, "B"),
                                            &Spawn(*pickup.stand, "C")};
  for (CharachterController* p : riders) {
    p->TargetPos(&NearestDoor(*bus.manager, *p).Object());
    p->MoveCharachter();
    Run(100);  // aboard before the next sets off
  }
  ASSERT_TRUE(RunUntil([&] { return bus.manager->PassengerInBus().size() == 3; }, 600));

  // At the drop platform: the stand volumes are on, the slots freed, and the passengers
  // leave last in, first out from the passenger point.
  bus.MoveTo(Vec3(200, 0, 0));
  Run(2);
  drop.StandVolumes(true);
  // An active slot counts as taken; switching them all off lets the stand hand them out again from
  // the first.
  drop.stand->ResetTransformActiveStatus(false);
  std::vector<CharachterController*> alighted;
  while (!bus.manager->PassengerInBus().empty()) {
    // PassengerInBus gives access to the manager's own stack, so the pop below really takes the
    // passenger off the bus and lets the loop end. The top is read first, since pop returns
    // nothing.
    CharachterController& p = Need(bus.manager->PassengerInBus().top().Get());
    bus.manager->PassengerInBus().pop();
    p.Status(CharacterStatus::OnBusStand);
    // Placed at the bus's drop point before the stand takes it over, so that the walk starts from
    // where the bus now stands, at x 200.
    p.GetTransform().Position(bus.manager->PassengerDropTransform()->GetTransform().Position());
    drop.stand->AddPassengerToBusStand(p);
    alighted.push_back(&p);
    Run(40);
  }
  ASSERT_EQ(alighted.size(), 3u);
  // C boarded last and leaves first. Slots are given out in the order of leaving, so C heads for
  // slot 0 and A for slot 2.
  EXPECT_EQ(alighted[0], riders[2]);
  EXPECT_EQ(alighted[2], riders[0]);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (auto* p : alighted) {
          if (p->IsMoving()) return false;
        }
        return true;
      },
      600));

  for (std::size_t i = 0; i < alighted.size(); ++i) {
    SCOPED_TRACE(alighted[i]->Object().Name());
    CharachterController& p = *alighted[i];
    EXPECT_EQ(p.Status(), CharacterStatus::OnBusStand);
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_TRUE(p.BoardingMark().Empty()) << "stopping at the stand clears the mark";
    EXPECT_TRUE(p.WalkRoutine().Empty());
    EXPECT_EQ(p.TargetPos(), nullptr);
    // Stopped on entering the stand volume (x from 203), on its way to slot i.
    const Vec3 at = p.GetTransform().Position();
    // The position stays short of 203 although the volume begins there, because the passenger's
    // collider touches the edge before its position gets that far.
    EXPECT_GT(at.x, 201.5f);
    EXPECT_LT(at.x, 203.0f);
    EXPECT_LT(Distance(p.GetTransform().Forward(), drop.stand->GetTransform().Forward()), 1e-4f)
        << "faces the way the stand faces";
    EXPECT_TRUE(drop.Slot(i).ActiveSelf());
  }
  // Their way out crossed the front door volume (at z = 3.5) without boarding again.
  EXPECT_TRUE(bus.manager->PassengerInBus().empty());
  EXPECT_EQ(drop.stand->Characters().size(), 3u);
}

TEST_F(PassengerTest, WalkingIntoAStandStopsItAndOnlyTypedPassengersDropTheWalkPose) {
  struct Case {
    CharacterType type;
    bool walkPoseAfter;
  };
  // A passenger of type None stops like the others and gets its idle trigger too, but its walk
  // flag stays set.
  const Case cases[] = {
      {CharacterType::Man, false}, {CharacterType::Women, false}, {CharacterType::None, true}};
  float offset = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each case gets a platform 100 further along x, because those of the earlier cases stay in
    // the scene.
    offset += 100.0f;
    Platform platform = MakePlatform(Vec3(offset, 0, 0));
    SceneObject& walker = World().Instantiate(PassengerTemplate("Walker", c.type));
    walker.GetTransform().Position(Vec3(offset, 0, 0));
    auto& passenger = Need(walker.GetComponent<CharachterController>());
    Run(1);
    passenger.Status(CharacterStatus::Waiting);
    passenger.TargetPos(&platform.Slot(1));
    passenger.MoveCharachter();
    // Cleared once the walk has begun, so that the idle trigger seen later can only come from
    // stopping at the stand.
    AnimatorOf(passenger).ResetTrigger("idle");
    EXPECT_TRUE(AnimatorOf(passenger).GetBool("walk"));
    ASSERT_TRUE(RunUntil([&] { return passenger.Status() == CharacterStatus::OnBusStand; }, 300));
    EXPECT_FALSE(passenger.IsMoving());
    EXPECT_TRUE(AnimatorOf(passenger).IsTriggerSet("idle"));
    EXPECT_EQ(AnimatorOf(passenger).GetBool("walk"), c.walkPoseAfter);
    EXPECT_LT(Distance(passenger.GetTransform().Forward(), Vec3(-1, 0, 0)), 1e-4f);
    EXPECT_LT(passenger.GetTransform().Position().x, offset + 3.0f) << "stopped at the edge";
    const Vec3 stoppedAt = passenger.GetTransform().Position();
    // A walk still running at speed 2.0 would cover 20 x 0.02 x 2.0 = 0.8 in this time, so even a
    // slow drift would show.
    Run(20);
    EXPECT_EQ(passenger.GetTransform().Position(), stoppedAt);
  }
}

TEST_F(PassengerTest, TheWalkWaitsThreeTenthsThenStepsSpeedTimesFrame) {
  CharachterController& passenger = StartWalk(Vec3(0, 0, 100), 1.5f);
  EXPECT_TRUE(passenger.IsMoving());
  Run(14);  // 0.28 s
  EXPECT_EQ(passenger.GetTransform().Position(), Vec3(0)) << "still waiting";
  Run(3);  // 0.34 s
  // After 17 frames the 0.3 s wait has been over for one to three of them, depending on the frame
  // that notices its end. The distance is therefore only bounded, by 3 x 1.5 x 0.02 = 0.09; the
  // exact step of 0.03 is measured over the next frame.
  const float walked = passenger.GetTransform().Position().z;
  EXPECT_GT(walked, 0.0f);
  EXPECT_LE(walked, 3 * 1.5f * kFrame + 1e-5f);
  Run(1);
  EXPECT_NEAR(passenger.GetTransform().Position().z - walked, 1.5f * kFrame, 1e-5f);
  EXPECT_LT(Distance(passenger.GetTransform().Forward(), kForward), 1e-5f);
}

TEST_F(PassengerTest, AWalkToAnUncoveredTargetEndsOnItInsteadOfCircling) {
  struct Case {
    const char* name;
    Vec3 target;
  };
  // Step 0.014 a frame: the distances are no whole number of steps.
  const Case cases[] = {
      {"level", Vec3(1.0f, 0, 0.7f)},
      {"on a kerb above", Vec3(-0.9f, 0.2f, 0.3f)},
      {"straight above", Vec3(0, 1.0f, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharachterController& passenger = StartWalk(c.target, 0.7f);
    // The longest walk is about 1.22 along the ground, some 88 steps of 0.014 after 15 frames of
    // waiting, so 200 frames are ample. A walk that overshot and turned back again and again would
    // run into the limit.
    ASSERT_TRUE(RunUntil([&] { return !passenger.IsMoving(); }, 200));
    const Vec3 at = passenger.GetTransform().Position();
    EXPECT_NEAR(at.x, c.target.x, 1e-5f);
    EXPECT_NEAR(at.z, c.target.z, 1e-5f);
    // Height plays no part in arriving: in the last case the target hangs 1.0 above the start,
    // there is no ground to cover, and the walk must still end.
    EXPECT_EQ(at.y, 0.0f) << "it walks along the ground";
    EXPECT_FALSE(AnimatorOf(passenger).GetBool("walk"));
    EXPECT_EQ(passenger.Status(), CharacterStatus::Walking) << "as after any walk of its own";
    // Walker and target are both removed, and a frame is run to complete it, so that the next case
    // starts with the origin clear.
    passenger.Object().Destroy();
    target->Destroy();
    Run(1);
  }
}

TEST_F(PassengerTest, AWalkWhoseTargetIsDestroyedEndsWhereItIs) {
  CharachterController& passenger = StartWalk(Vec3(0, 0, 50));
  // 30 frames are 0.6 s, past the 0.3 s wait, so the target vanishes while the passenger is really
  // under way.
  Run(30);
  ASSERT_TRUE(passenger.IsMoving());
  target->Destroy();
  Run(2);
  EXPECT_FALSE(passenger.IsMoving());
  const Vec3 at = passenger.GetTransform().Position();
  Run(10);
  EXPECT_EQ(passenger.GetTransform().Position(), at);
}

TEST_F(PassengerTest, MoveCharachterOnlyStartsAWaitingPassengerAndNeverASecondWalk) {
  SceneObject& walker = World().Instantiate(PassengerTemplate("Walker"));
  SceneObject& away = World().CreateObject("Target");
  away.GetTransform().Position(Vec3(0, 0, 50));
  auto& passenger = Need(walker.GetComponent<CharachterController>());
  Run(1);
  // A target is set from the start, so that the status alone can be what holds the passenger back.
  passenger.TargetPos(&away);
  for (CharacterStatus status : {CharacterStatus::None, CharacterStatus::Walking,
                                 CharacterStatus::InBus, CharacterStatus::OnBusStand}) {
    passenger.Status(status);
    passenger.MoveCharachter();
    EXPECT_EQ(passenger.Status(), status);
    EXPECT_TRUE(passenger.WalkRoutine().Empty());
  }

  passenger.Status(CharacterStatus::Waiting);
  passenger.MoveCharachter();
  const RoutineHandle walk = passenger.WalkRoutine();
  ASSERT_TRUE(walk.IsRunning());
  Run(30);
  const float z = passenger.GetTransform().Position().z;
  // Setting the status back to Waiting in mid-walk passes the status check again, which leaves the
  // walk already held as the one thing that prevents a second. The call still sets Walking.
  passenger.Status(CharacterStatus::Waiting);
  passenger.MoveCharachter();
  EXPECT_EQ(passenger.Status(), CharacterStatus::Walking);
  EXPECT_EQ(passenger.WalkRoutine(), walk) << "the walk held goes on; no second one starts";
  // One frame at speed 2.0 covers 0.04; two walks side by side would cover 0.08.
  Run(1);
  EXPECT_NEAR(passenger.GetTransform().Position().z - z, 2.0f * kFrame, 1e-5f)
      << "one step a frame, not two";
}

TEST_F(PassengerTest, EnablingPlaysTheIdleOnlyForPlacedOrStandingPassengers) {
  SceneObject& walker = World().Instantiate(PassengerTemplate("Walker"));
  auto& passenger = Need(walker.GetComponent<CharachterController>());
  Run(1);
  for (CharacterStatus status :
       {CharacterStatus::None, CharacterStatus::Waiting, CharacterStatus::Walking,
        CharacterStatus::InBus, CharacterStatus::OnBusStand}) {
    SCOPED_TRACE(static_cast<int>(status));
    // The order matters: the passenger is disabled and its idle trigger cleared before the status
    // is given, so that a trigger found afterwards comes from enabling it with that status.
    passenger.IsActive(false);
    AnimatorOf(passenger).ResetTrigger("idle");
    passenger.Status(status);
    passenger.IsActive(true);
    const bool idles = status == CharacterStatus::None || status == CharacterStatus::OnBusStand;
    EXPECT_EQ(AnimatorOf(passenger).IsTriggerSet("idle"), idles);
    EXPECT_FALSE(passenger.IsMoving());
  }
}

}  // namespace
}  // namespace stops_test
