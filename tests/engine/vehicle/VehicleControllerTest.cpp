/*
 * Drives simulated buses through their throttle, brake, steering, handbrake and gear inputs and
 * compares the resulting motion with ranges rather than exact values. A test gets a bus from the
 * fixture or equips its own, sets inputs, runs the engine for some simulated seconds and then
 * reads speed or position. An input stays in force until it is set again, so later steps of a test
 * often build on a throttle set near its start. Speeds are in km/h, and a bus that has not been
 * turned drives towards +z.
 */
#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/DriveFixture.h"

namespace vehicle_test {
namespace {

class VehicleControllerTest : public DriveFixture {};

// Full throttle until the speed stops rising (or a minute has gone).
float SteadySpeed(VehicleController& bus, Engine& engine) {
  bus.ThrottleInput(1.0f);
  // Starting below zero lets a standing bus into the loop: 0 - (-1) is more than 0.1. After that,
  // a whole second that gains 0.1 km/h or less ends it.
  float before = -1.0f;
  for (int second = 0; second < 60 && bus.Speed() - before > 0.1f; ++second) {
    before = bus.Speed();
    engine.RunFor(1.0f, kFrame);
  }
  return bus.Speed();
}

TEST_F(VehicleControllerTest, TopSpeedFollowsTheSpeedRating) {
  float previous = 0.0f;
  // Each bus gets its own lane, at x = -60, -20 and 20.
  float x = -60.0f;
  for (const float rating : {60.0f, 90.0f, 140.0f}) {
    VehicleController& bus = Bus({x, 0.0f, -150.0f}, rating);
    x += 40.0f;
    const float top = SteadySpeed(bus, engine);
    // For a rating of 140 the steady speed has to lie between 130.2 and 140.5 km/h.
    EXPECT_GT(top, rating * 0.93f) << "rating " << rating;
    EXPECT_LE(top, rating + 0.5f) << "rating " << rating;
    EXPECT_GT(top, previous + 20.0f) << "a faster bus is really faster";
    previous = top;
    // The throttle is still fully open here, so the bus is switched off before the next one is
    // measured.
    bus.Object().SetActive(false);
  }
}

TEST_F(VehicleControllerTest, BrakingDistanceShrinksWithTheBrakeRating) {
  std::vector<float> distances;
  float x = -60.0f;
  for (const float rating : {50.0f, 100.0f, 200.0f}) {
    VehicleController& bus = Bus({x, 0.0f, -150.0f}, 90.0f, rating);
    x += 40.0f;
    DriveUpTo(bus, 60.0f);
    const float from = Where(bus).z;
    bus.BrakeInput(1.0f);
    // Fifteen seconds is the time allowed for stopping. The distance means something only if the
    // bus has really stopped, hence the speed check that follows.
    Run(15.0f);
    EXPECT_LT(bus.Speed(), 0.3f) << "stopped, rating " << rating;
    distances.push_back(Where(bus).z - from);
    bus.Object().SetActive(false);
  }
  // From 60 km/h: about 50 m on weak brakes, under 15 m on the best.
  EXPECT_GT(distances[0], 1.6f * distances[1]);
  // Twice the deceleration would halve the distance from the same speed. Asking for a factor of
  // 1.6 instead of 2 leaves room for whatever does not scale with the rating.
  EXPECT_GT(distances[1], 1.6f * distances[2]);
  EXPECT_LT(distances[0], 80.0f);
  EXPECT_GT(distances[2], 5.0f);
}

TEST_F(VehicleControllerTest, CoastingSlowsTheBusMoreInGearThanInNeutral) {
  struct Case {
    int gear;
    float least, most;  // m/s^2 over five seconds from 50 km/h
  };
  const Case cases[] = {{1, 0.5f, 1.0f}, {0, 0.08f, 0.3f}};
  std::vector<float> slowing;
  float x = -30.0f;
  for (const Case& c : cases) {
    VehicleController& bus = Bus({x, 0.0f, -150.0f});
    x += 60.0f;
    DriveUpTo(bus, 50.0f);
    bus.Gear(c.gear);
    const float from = bus.Speed();
    Run(5.0f);
    // Dividing by 3.6 turns km/h into m/s, and by 5 gives the loss per second: falling from 50 to
    // 36.5 km/h makes 13.5 / 3.6 / 5 = 0.75 m/s^2.
    slowing.push_back((from - bus.Speed()) / 3.6f / 5.0f);
    EXPECT_GT(slowing.back(), c.least) << "gear " << c.gear;
    EXPECT_LT(slowing.back(), c.most) << "gear " << c.gear;
    bus.Object().SetActive(false);
  }
  // Index 0 is gear 1 and index 1 is neutral, so the order of the cases matters. The ranges alone
  // would allow 0.5 against 0.3, less than the factor of two asked for here.
  EXPECT_GT(slowing[0], 2.0f * slowing[1]) << "the engine holds the bus back in gear";
}

TEST_F(VehicleControllerTest, HandbrakeHoldsTheBusEvenUnderThrottle) {
  VehicleController& bus = Bus();
  const Vec3 start = Where(bus);
  bus.HandbrakeInput(1.0f);
  bus.ThrottleInput(1.0f);
  Run(5.0f);
  EXPECT_LT(Distance(Where(bus), start), 0.05f);
  EXPECT_LT(bus.Speed(), 0.2f);

  // Only the handbrake changes; the full throttle set above still applies and moves the bus.
  bus.HandbrakeInput(0.0f);
  Run(2.0f);
  EXPECT_GT(bus.Speed(), 5.0f) << "released, it drives off";
}

TEST_F(VehicleControllerTest, FreezeAllHoldsItStillEvenWhileRolling) {
  VehicleController& bus = Bus();
  DriveUpTo(bus, 20.0f);
  bus.Body()->Constraints(RigidbodyConstraints::FreezeAll);
  // A few frames pass under the constraint before the reference pose is taken, so that the last of
  // the rolling is not counted as movement.
  Run(0.1f);
  const Vec3 held = Where(bus);
  const Quat heldRotation = bus.GetTransform().Rotation();
  bus.ThrottleInput(1.0f);
  bus.SteerInput(1.0f);
  Run(3.0f);
  EXPECT_LT(Distance(Where(bus), held), 1e-3f);
  // A quaternion and its negative are the same rotation, hence the absolute value. 0.99999 allows
  // a turn of about half a degree.
  EXPECT_GT(std::fabs(glm::dot(bus.GetTransform().Rotation(), heldRotation)), 0.99999f);

  bus.Body()->Constraints(RigidbodyConstraints::None);
  // The throttle is still at 1 from the frozen phase, so straightening the wheels is all it takes
  // to drive on.
  bus.SteerInput(0.0f);
  Run(2.0f);
  EXPECT_GT(bus.Speed(), 5.0f) << "unfrozen, it drives on";
}

TEST_F(VehicleControllerTest, RestsWithoutCreepOrJitter) {
  VehicleController& bus = Bus();
  const Vec3 start = Where(bus);
  EXPECT_NEAR(start.y, 0.0f, 0.03f) << "rides on its springs at the height it was drawn";
  float largestStep = 0.0f;
  Vec3 last = start;
  for (int frame = 0; frame < 500; ++frame) {
    engine.RunFrame(kFrame);
    largestStep = std::max(largestStep, Distance(Where(bus), last));
    last = Where(bus);
  }
  // Both limits are needed: steps just under 0.1 mm could add up to 5 cm over 500 frames, while a
  // bus that shakes in place may end where it began.
  EXPECT_LT(Distance(Where(bus), start), 0.005f) << "no creep over 10 s";
  EXPECT_LT(largestStep, 1e-4f) << "no jitter from frame to frame";
  EXPECT_LT(bus.Speed(), 0.01f);
  for (int wheel = 0; wheel < bus.WheelCount(); ++wheel) EXPECT_TRUE(bus.WheelGrounded(wheel));
}

TEST_F(VehicleControllerTest, StandsOnASlopeWithoutRollingBack) {
  // A 6 degree ramp, nose up, away from the flat track.
  const Quat tilt = EulerRotation({-6.0f, 0.0f, 0.0f});
  SceneObject& ramp = engine.ActiveScene().CreateObject("Ramp");
  ramp.GetTransform().SetPositionAndRotation({300.0f, 0.0f, 0.0f}, tilt);
  ramp.AddComponent<BoxCollider>().Size({40.0f, 1.0f, 80.0f});
  // The slab is 1 m thick, so its top face lies 0.5 m from its centre along the tilted up
  // direction. The other half metre, straight up, starts the bus clear of the ramp and lets it
  // drop on.
  VehicleController& bus = Bus(Vec3(300.0f, 0.5f, 0.0f) + tilt * Vec3(0.0f, 0.5f, 0.0f));
  bus.GetTransform().Rotation(tilt);
  Run(2.0f);  // settles on its springs
  // The sine of 6 degrees is about 0.105, so 0.09 leaves nearly a degree for the springs. A bus
  // that is not on the ramp would make the rest of the test meaningless, so this check ends it.
  ASSERT_GT(bus.GetTransform().Forward().y, 0.09f) << "on the ramp, facing up it";
  const Vec3 parked = Where(bus);
  Run(10.0f);
  EXPECT_LT(Distance(Where(bus), parked), 0.005f);

  bus.ThrottleInput(1.0f);
  Run(3.0f);
  EXPECT_GT(bus.ForwardSpeed(), 5.0f) << "and climbs away";
}

TEST_F(VehicleControllerTest, TurnsAtModerateSpeedWithoutTipping) {
  VehicleController& bus = Bus();
  DriveUpTo(bus, 45.0f);
  bus.ThrottleInput(0.4f);
  bus.SteerInput(1.0f);
  float lowestUp = 1.0f;
  for (int frame = 0; frame < 400; ++frame) {
    engine.RunFrame(kFrame);
    // The height of the up vector is the cosine of the lean, so its smallest value over the 8 s is
    // the worst lean.
    lowestUp = std::min(lowestUp, bus.GetTransform().Up().y);
  }
  EXPECT_GT(lowestUp, std::cos(glm::radians(6.0f))) << "leans a little at most";
  EXPECT_GT(bus.Speed(), 15.0f);
  EXPECT_GT(bus.SteerAngle(), 3.0f) << "steers right";
  // Eight seconds of a right turn bring it well round to the right.
  EXPECT_GT(bus.GetTransform().EulerAngles().y, 60.0f);
}

TEST_F(VehicleControllerTest, SteeringNarrowsWithSpeedAndHandling) {
  VehicleController& nimble = Bus({-30.0f, 0.0f, 0.0f}, 90.0f, 100.0f, 60.0f);
  // The two buses differ only in place and in the last rating, 60 against 0, so a difference in
  // steering angle comes from that rating.
  VehicleController& clumsy = Bus({30.0f, 0.0f, 0.0f}, 90.0f, 100.0f, 0.0f);
  nimble.SteerInput(1.0f);
  clumsy.SteerInput(1.0f);
  Run(1.0f);
  const float nimbleStanding = nimble.SteerAngle();
  EXPECT_GT(nimbleStanding, clumsy.SteerAngle() * 1.8f);
  EXPECT_NEAR(nimbleStanding, nimble.MaxSteerDegrees(), 0.5f);
  // The steering input would otherwise stay at full lock and the bus would gain speed in a circle.
  nimble.SteerInput(0.0f);
  Run(1.0f);
  DriveUpTo(nimble, 70.0f);
  nimble.SteerInput(1.0f);
  Run(0.5f);
  EXPECT_LT(nimble.SteerAngle(), nimbleStanding * 0.5f) << "fast, the wheels turn less";
}

TEST_F(VehicleControllerTest, WheelsIgnoreTriggersAndSensorsOnTheRoad) {
  // A bay sensor of our own physics, and a Bullet object without contact response (such as
  // another package's sensor), both low slabs on the road under the wheels.
  SceneObject& bay = engine.ActiveScene().CreateObject("Bay Sensor");
  bay.GetTransform().Position({0.0f, 0.15f, 0.0f});
  auto& sensor = bay.AddComponent<BoxCollider>();
  sensor.IsTrigger(true);
  sensor.Size({6.0f, 0.3f, 14.0f});
  // Bullet takes half extents, so this is the same 6 x 0.3 x 14 m slab as the trigger. Both tops
  // are 0.3 m high, and wheels resting on one would lift the bus by ten times the tolerance below.
  btBoxShape pad(btVector3(3.0f, 0.15f, 7.0f));
  btRigidBody ghost(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &pad));
  ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.15f, 0.0f)));
  ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  physics.DynamicsWorld().addRigidBody(&ghost);

  VehicleController& bus = Bus();
  Run(2.0f);
  EXPECT_NEAR(Where(bus).y, 0.0f, 0.03f) << "stands on the road, not on the sensors";
  for (int wheel = 0; wheel < bus.WheelCount(); ++wheel) {
    EXPECT_NEAR(bus.WheelPosition(wheel).y, 0.5f, 0.05f) << "wheel " << wheel;
  }
  DriveUpTo(bus, 20.0f);
  EXPECT_GE(bus.Speed(), 20.0f) << "drives off it";
  // The world keeps a plain pointer to the body, which is a local variable, so it has to come out
  // before the test returns. The checks in between are EXPECTs because a failing ASSERT would
  // leave the test early and skip this line.
  physics.DynamicsWorld().removeRigidBody(&ghost);
}

TEST_F(VehicleControllerTest, ReverseGearBacksUpSlowly) {
  VehicleController& bus = Bus();
  bus.Gear(-1);
  bus.ThrottleInput(1.0f);
  Run(10.0f);
  // ForwardSpeed carries a sign and Speed does not, so the limit on the next line is compared with
  // a positive number.
  EXPECT_LT(bus.ForwardSpeed(), -10.0f);
  EXPECT_LE(bus.Speed(), bus.Tuning().reverseTopSpeedKmh + 0.5f);
  EXPECT_LT(Where(bus).z, -10.0f);

  bus.Gear(0);
  bus.ThrottleInput(1.0f);
  bus.BrakeInput(1.0f);
  Run(3.0f);
  EXPECT_LT(bus.Speed(), 0.3f) << "neutral gives no drive; the brakes stop it";
}

TEST_F(VehicleControllerTest, PlacingTheBusIsATeleportFromRest) {
  VehicleController& bus = Bus();
  DriveUpTo(bus, 40.0f);
  bus.GetTransform().SetPositionAndRotation({50.0f, 0.0f, 300.0f},
                                            EulerRotation({0.0f, 90.0f, 0.0f}));
  // Writing the transform of a moving bus has to drop its 40 km/h as well. If the speed were kept,
  // the bus would have left the spot long before the check two seconds later.
  Run(0.1f);
  EXPECT_LT(bus.Speed(), 1.0f);
  EXPECT_LT(glm::length(bus.Body()->Velocity()), 0.3f);
  Run(2.0f);
  EXPECT_LT(Distance(Where(bus), {50.0f, 0.0f, 300.0f}), 0.05f);
  // A yaw of 90 degrees turns forward from +z to +x.
  EXPECT_NEAR(bus.GetTransform().Forward().x, 1.0f, 1e-3f) << "faces where it was turned";
}

TEST_F(VehicleControllerTest, EngineSoundOnTheAudioChildFollowsTheSpeed) {
  VehicleController& bus = Bus();
  SceneObject* audio = bus.AudioSources();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->Name(), "All Audio Sources");
  AudioSource* hum = audio->GetComponent<AudioSource>();
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->Clip(), SoundSynth::EngineHum());
  EXPECT_TRUE(hum->Loop());
  const float idle = hum->Pitch();
  DriveUpTo(bus, 60.0f);
  EXPECT_GT(hum->Pitch(), idle + 0.5f);
}

TEST_F(VehicleControllerTest, TakesItsWheelPointsFromTheBusAndTurnsThem) {
  SceneObject& bus = engine.ActiveScene().CreateObject("Bus");
  // A bus with its own, wider-set wheels: the rig keeps them.
  SceneObject& wheels = bus.CreateChild("Wheels");
  const char* names[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  const Vec3 points[] = {
      {-1.2f, 0.5f, 4.0f}, {1.2f, 0.5f, 4.0f}, {-1.2f, 0.5f, -4.0f}, {1.2f, 0.5f, -4.0f}};
  // The wheel points have to exist before Equip looks for them. The order of creation also fixes
  // the indices used further down: child 0 is front left and child 2 rear left.
  for (int i = 0; i < 4; ++i) wheels.CreateChild(names[i]).GetTransform().LocalPosition(points[i]);
  VehicleController& controller = VehicleRig::Equip(bus);
  Run(1.0f);
  ASSERT_EQ(controller.WheelCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // Only x and z are compared, since the springs may move a wheel up or down.
    EXPECT_NEAR(controller.WheelPosition(i).x, points[i].x, 0.01f);
    EXPECT_NEAR(controller.WheelPosition(i).z, points[i].z, 0.01f);
  }
  controller.SteerInput(1.0f);
  DriveUpTo(controller, 10.0f);
  const Quat front = wheels.Child(0).GetTransform().LocalRotation();
  const Quat rear = wheels.Child(2).GetTransform().LocalRotation();
  EXPECT_GT((front * kForward).x, 0.2f) << "the front wheel points right";
  // Rolling turns a wheel about its own right axis and leaves that axis where it was, so a shift
  // in it could only come from steering.
  EXPECT_NEAR((rear * kRight).x, 1.0f, 1e-3f) << "the rear wheel does not steer";
  EXPECT_LT(std::fabs(glm::dot(rear, IdentityRotation())), 0.9999f) << "but it rolls";
}

TEST_F(VehicleControllerTest, ABusTemplateClonesIntoADrivableBusWithItsOwnSound) {
  auto bus = SceneObject::CreateTemplate("Coach");
  // The ratings are set on the template before it is cloned, which is what the check on
  // TopSpeedKmh relies on.
  VehicleRig::Equip(*bus).Ratings(120.0f, 100.0f, 30.0f);
  SceneObject& first =
      engine.ActiveScene().Instantiate(*bus, {-20.0f, 0.0f, 0.0f}, IdentityRotation());
  SceneObject& second =
      engine.ActiveScene().Instantiate(*bus, {20.0f, 0.0f, 0.0f}, IdentityRotation());
  VehicleController& driven = *first.GetComponent<VehicleController>();
  VehicleController& parked = *second.GetComponent<VehicleController>();
  EXPECT_EQ(driven.TopSpeedKmh(), 120.0f) << "the ratings come along";
  ASSERT_NE(driven.EngineSound(), nullptr);
  ASSERT_NE(parked.EngineSound(), nullptr);
  // With a shared source, the pitch of one bus would follow the speed of the other.
  EXPECT_NE(driven.EngineSound(), parked.EngineSound());
  Run(1.0f);
  driven.ThrottleInput(1.0f);
  Run(3.0f);
  EXPECT_GT(driven.Speed(), 15.0f);
  EXPECT_LT(parked.Speed(), 0.1f);
  EXPECT_EQ(parked.Object().ChildCount(), driven.Object().ChildCount()) << "one sound holder each";

  // The game mutes a bus by deactivating its sound holder, and drives on.
  driven.AudioSources()->SetActive(false);
  Run(1.0f);
  EXPECT_GT(driven.Speed(), 20.0f);
}

}  // namespace
}  // namespace vehicle_test
