/*
 * Drives a bus as a Bullet raycast vehicle on top of the object's Rigidbody. Setters only store
 * clamped inputs; each physics step turns them into engine force, brake impulses and steering
 * angles, then lets Bullet update the wheels and copies their motion to the wheel objects.
 * Everything tied to one Bullet body lives in Built, which is made when the body is ready and
 * dropped whenever the body, the tuning or the enabled state changes, so readings must cope with
 * it being absent. Inputs and ratings live outside it and survive a rebuild.
 */
#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/WheelRaycaster.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.2f;
constexpr float kKmhPerMs = 3.6f;
constexpr float kSteerRateDegrees = 120.0f;  // how fast the front wheels turn, per second
constexpr float kNominalTopSpeedKmh = 90.0f;
constexpr float kEngineBrakeFullMs = 3.0f;  // engine braking is full from about 11 km/h
constexpr char kAudioChildName[] = "All Audio Sources";

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The share of the engine's pull left at a fraction of the top speed: full up to a third,
// then falling to nothing at the top speed, which is where the bus settles.
float PullAt(float fraction) {
  // The two branches meet without a jump, since at 0.35 the root is of 0.65 / 0.65 = 1. At 0.8 of
  // the top speed about 0.55 of the pull is left. Beyond the top speed the max keeps the root from
  // a negative number, which would give NaN.
  if (fraction < 0.35f) return 1.0f;
  return std::sqrt(std::max(0.0f, (1.0f - fraction) / 0.65f));
}

// Accepts names that start with "Wheel", but not "Wheels" itself, so a parent that groups the
// wheels is not counted as one.
bool IsWheelName(const std::string& name) {
  return name.rfind("Wheel", 0) == 0 && name != "Wheels";
}

// The default two-axle layout of the coach model: wheel centres at rest, origin on the ground.
std::vector<WheelPoint> DefaultWheels(float radius) {
  return {{{-1.05f, radius, 3.7f}, true, false},
          {{1.05f, radius, 3.7f}, true, false},
          {{-1.05f, radius, -3.8f}, false, true},
          {{1.05f, radius, -3.8f}, false, true}};
}

SceneObject* FindChildNamed(const SceneObject& root, const char* name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    if (root.Child(i).Name() == name) return &root.Child(i);
  }
  return nullptr;
}

}  // namespace

// Members are destroyed in reverse order, so the vehicle goes before the raycaster it points to;
// keep them declared this way round. The chassis is only borrowed from the Rigidbody. When
// wheelObjects is not empty, points, wheelObjects, wheelRest and Bullet's own wheels all share one
// index.
struct VehicleController::Built {
  btRigidBody* chassis = nullptr;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<WheelPoint> points;
  // The wheels' own objects, turned to show steering and rolling (empty when none).
  std::vector<Ref<SceneObject>> wheelObjects;
  std::vector<Quat> wheelRest;
  float engineSoundPitch = 1.0f;
};

VehicleController::BuiltHolder::BuiltHolder() = default;
// Copies nothing on purpose: two controllers must not share a Bullet vehicle, so a copy starts
// without one and builds its own around its own body.
VehicleController::BuiltHolder::BuiltHolder(const BuiltHolder&) {}
VehicleController::BuiltHolder::~BuiltHolder() = default;

VehicleController::VehicleController(VehicleTuning tuning) : tuning_(std::move(tuning)) {}

// Takes over tuning, inputs and ratings but not the built vehicle, which belongs to the other
// object's body.
VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      tuning_(other.tuning_),
      throttle_(other.throttle_),
      brake_(other.brake_),
      handbrake_(other.handbrake_),
      steer_(other.steer_),
      gear_(other.gear_),
      speedRating_(other.speedRating_),
      brakeRating_(other.brakeRating_),
      handlingRating_(other.handlingRating_) {}

VehicleController::~VehicleController() { Teardown(); }

// --- Readings and inputs -------------------------------------------------------------------

float VehicleController::ForwardSpeed() const {
  // Signed and in km/h: negative when the bus rolls backwards, and 0 without a body.
  const Rigidbody* body = Body();
  if (body == nullptr) return 0.0f;
  return glm::dot(body->Velocity(), GetTransform().Forward()) * kKmhPerMs;
}

float VehicleController::Speed() const { return std::fabs(ForwardSpeed()); }

void VehicleController::HandbrakeInput(float value) { handbrake_ = Clamp01(value); }
void VehicleController::ThrottleInput(float value) { throttle_ = Clamp01(value); }
void VehicleController::BrakeInput(float value) { brake_ = Clamp01(value); }
void VehicleController::SteerInput(float value) { steer_ = std::clamp(value, -1.0f, 1.0f); }
void VehicleController::Gear(int gear) { gear_ = std::clamp(gear, -1, 1); }

// Stored as given; the limits are applied where each rating is read.
void VehicleController::Ratings(float speed, float brake, float handling) {
  speedRating_ = speed;
  brakeRating_ = brake;
  handlingRating_ = handling;
}

// The lower limit also keeps the divisions by the top speed elsewhere away from zero.
float VehicleController::TopSpeedKmh() const { return std::clamp(speedRating_, 20.0f, 200.0f); }

float VehicleController::BrakeForce() const {
  // A rating of 100 gives the tuned force, 50 gives half, and 200 or more gives double.
  return tuning_.maxBrakeForce * std::clamp(brakeRating_ / 100.0f, 0.25f, 2.0f);
}

float VehicleController::MaxSteerDegrees() const {
  // A rating of 30 gives the tuned angle (0.6 + 0.4 = 1), and from 60 upwards it stays at 1.4
  // times.
  return tuning_.maxSteerDegrees * std::clamp(0.6f + handlingRating_ / 75.0f, 0.6f, 1.4f);
}

// Falls in a straight line from the full angle at rest to the high-speed angle at the top speed
// and stays there beyond it. Both ends carry the same handling scale. With a scale of 1 and angles
// of 40 and 10, half the top speed allows 25 degrees.
float VehicleController::SteerLimitDegrees(float speedKmh) const {
  const float fraction = Clamp01(speedKmh / TopSpeedKmh());
  const float handlingScale = MaxSteerDegrees() / tuning_.maxSteerDegrees;
  return MaxSteerDegrees() +
         (tuning_.highSpeedSteerDegrees * handlingScale - MaxSteerDegrees()) * fraction;
}

void VehicleController::Tuning(VehicleTuning tuning) {
  tuning_ = std::move(tuning);
  Teardown();  // rebuilt on the next physics step
}

SceneObject* VehicleController::AudioSources() const {
  return FindChildNamed(Object(), kAudioChildName);
}

AudioSource* VehicleController::EngineSound() const {
  SceneObject* holder = AudioSources();
  return holder != nullptr ? holder->GetComponent<AudioSource>() : nullptr;
}

Rigidbody* VehicleController::Body() const { return GetComponent<Rigidbody>(); }

btRaycastVehicle* VehicleController::BulletVehicle() const {
  return holder_.built ? holder_.built->vehicle.get() : nullptr;
}

int VehicleController::WheelCount() const {
  const btRaycastVehicle* vehicle = BulletVehicle();
  return vehicle != nullptr ? vehicle->getNumWheels() : 0;
}

// The index must lie in 0 to WheelCount() - 1 once the vehicle is built; before that it is not
// looked at and the answer is false.
bool VehicleController::WheelGrounded(int index) const {
  const btRaycastVehicle* vehicle = BulletVehicle();
  return vehicle != nullptr && vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

// In world space, as of Bullet's last wheel update. Without a vehicle it falls back to the
// object's own position.
Vec3 VehicleController::WheelPosition(int index) const {
  const btRaycastVehicle* vehicle = BulletVehicle();
  if (vehicle == nullptr) return GetTransform().Position();
  return FromBullet(vehicle->getWheelInfo(index).m_worldTransform.getOrigin());
}

// --- Life -------------------------------------------------------------------------------------

void VehicleController::OnCreate() { EnsureAudio(); }

void VehicleController::OnEnable() { EnsureAudio(); }

void VehicleController::OnDisable() { Teardown(); }

void VehicleController::OnDestroy() { Teardown(); }

void VehicleController::OnFirstFrame() { TryBuild(); }

// Runs on both create and enable, so it adds only what is lacking: an existing child or source is
// kept and no second hum is started.
void VehicleController::EnsureAudio() {
  SceneObject* holder = AudioSources();
  if (holder == nullptr) holder = &Object().CreateChild(kAudioChildName);
  if (holder->GetComponent<AudioSource>() != nullptr) return;
  AudioSourceSettings settings;
  settings.loop = true;
  settings.volume = 0.6f;
  holder->AddComponent<AudioSource>(SoundSynth::EngineHum(), settings);
}

std::vector<WheelPoint> VehicleController::FindWheels() const {
  std::vector<WheelPoint> points;
  const Transform& root = GetTransform();
  Object().ForEachInHierarchy([&](const SceneObject& object) {
    if (&object == &Object() || !IsWheelName(object.Name())) return;
    WheelPoint point;
    // The offset from the root, turned into the bus's own axes, so the layout does not depend on
    // where the bus stands or faces while it is built.
    point.position =
        root.InverseTransformDirection(object.GetTransform().Position() - root.Position());
    // With named wheels, "Front" in the name makes a wheel steer and any other wheel drive.
    point.steers = object.Name().find("Front") != std::string::npos;
    point.driven = !point.steers;
    points.push_back(point);
  });
  // Fewer than three wheels cannot hold a bus up, so the layout falls back to the tuning's and
  // then to the default. The result therefore has at least three points, and dividing by their
  // number is sound.
  if (points.size() < 3) points = tuning_.wheels;
  if (points.size() < 3) points = DefaultWheels(tuning_.wheelRadius);
  // A layout without front or rear names: every wheel pulls.
  if (std::none_of(points.begin(), points.end(), [](const WheelPoint& p) { return p.driven; })) {
    for (WheelPoint& point : points) point.driven = true;
  }
  return points;
}

// Returns false, leaving no vehicle, while the body is missing, disabled, kinematic or not yet in
// the physics world. OnPhysicsStep calls it again on each step until it succeeds, so a false
// result is a wait rather than an error.
bool VehicleController::TryBuild() {
  Rigidbody* body = Body();
  if (body == nullptr || !body->IsActiveAndEnabled() || body->IsKinematic()) return false;
  if (tuning_.mass > 0.0f && body->Mass() != tuning_.mass) {
    body->Mass(tuning_.mass);  // the body is reshaped on this step; built on the next
    return false;
  }
  btRigidBody* chassis = body->BulletBody();
  auto* world = GetEngine().FindSystem<PhysicsWorld>();
  // A body without a broadphase handle is not in the world, and an inverse mass of 0 means an
  // immovable body, whose mass could not be worked out below.
  if (chassis == nullptr || world == nullptr || chassis->getBroadphaseHandle() == nullptr ||
      chassis->getInvMass() <= 0.0f) {
    return false;
  }

  auto built = std::make_unique<Built>();
  built->chassis = chassis;
  built->points = FindWheels();
  built->raycaster = std::make_unique<WheelRaycaster>(world->DynamicsWorld(), *chassis);
  btRaycastVehicle::btVehicleTuning bulletTuning;
  bulletTuning.m_suspensionStiffness = tuning_.suspensionStiffness;
  bulletTuning.m_suspensionCompression = tuning_.dampingCompression;
  bulletTuning.m_suspensionDamping = tuning_.dampingRelaxation;
  bulletTuning.m_maxSuspensionTravelCm = tuning_.maxSuspensionTravelCm;
  bulletTuning.m_frictionSlip = tuning_.frictionSlip;
  const float mass = 1.0f / chassis->getInvMass();
  const float wheels = static_cast<float>(built->points.size());
  // Each wheel may carry several times its share, so a hard landing never bottoms out.
  bulletTuning.m_maxSuspensionForce = 4.0f * mass * kGravity / wheels;
  built->vehicle =
      std::make_unique<btRaycastVehicle>(bulletTuning, chassis, built->raycaster.get());
  built->vehicle->setCoordinateSystem(0, 1, 2);
  // The springs settle by this much under the bus's weight; mounting them that much higher
  // keeps the bus's origin on the ground at rest, as the model was drawn.
  const float sag = kGravity / (wheels * tuning_.suspensionStiffness);
  const float rest = tuning_.suspensionRestLength;
  for (const WheelPoint& point : built->points) {
    const Vec3 mount = point.position + kUp * (rest - sag);
    // With +Z forward, Bullet's forward (up x axle) needs the axle along -X.
    btWheelInfo& wheel =
        built->vehicle->addWheel(ToBullet(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                 tuning_.wheelRadius, bulletTuning, point.steers);
    wheel.m_rollInfluence = tuning_.rollInfluence;
    wheel.m_wheelsDampingRelaxation = tuning_.dampingRelaxation;
    wheel.m_wheelsDampingCompression = tuning_.dampingCompression;
  }
  // Walks the hierarchy with the same test as FindWheels, so the objects come in the same order as
  // the points. When the points came from a fallback layout the counts differ, and the objects are
  // dropped below rather than tied to wheels they don't match.
  Object().ForEachInHierarchy([&](const SceneObject& object) {
    if (&object == &Object() || !IsWheelName(object.Name())) return;
    built->wheelObjects.emplace_back(const_cast<SceneObject*>(&object));
    // Taken at build time as the pose that steering and spin are added to on each step.
    built->wheelRest.push_back(object.GetTransform().LocalRotation());
  });
  if (built->wheelObjects.size() != built->points.size()) {
    built->wheelObjects.clear();
    built->wheelRest.clear();
  }
  // Slow rolling is real motion for a bus; Bullet's default thresholds would stop it dead.
  chassis->setSleepingThresholds(0.05f, 0.05f);
  built->vehicle->resetSuspension();
  holder_.built = std::move(built);
  return true;
}

// Frees the Bullet vehicle and its raycaster but not the chassis. Calling it with nothing built
// does nothing.
void VehicleController::Teardown() { holder_.built.reset(); }

// --- Driving -----------------------------------------------------------------------------------

void VehicleController::OnPhysicsStep() {
  Rigidbody* body = Body();
  // The pointers are compared before the handle is read: if the Rigidbody now has another Bullet
  // body, the stored chassis may already be gone and must not be followed.
  if (holder_.built && (body == nullptr || body->BulletBody() != holder_.built->chassis ||
                        holder_.built->chassis->getBroadphaseHandle() == nullptr)) {
    Teardown();  // the body was rebuilt or went away
  }
  if (!holder_.built && !TryBuild()) return;
  Built& built = *holder_.built;
  btRigidBody& chassis = *built.chassis;

  // A bus put somewhere by the game (start point, recovery) starts there from rest.
  const Transform& transform = GetTransform();
  const btTransform placed = ToBullet(transform.Position(), transform.Rotation());
  const btTransform& pose = chassis.getWorldTransform();
  // The limit is on squared distance, so 1e-8 means a tenth of a millimetre. A quaternion and its
  // negative are the same rotation, hence the inner fabs: a dot product near 1 or -1 counts as
  // unmoved.
  if ((placed.getOrigin() - pose.getOrigin()).length2() > 1e-8f ||
      std::fabs(std::fabs(placed.getRotation().dot(pose.getRotation())) - 1.0f) > 1e-6f) {
    chassis.setWorldTransform(placed);
    chassis.setInterpolationWorldTransform(placed);
    chassis.setLinearVelocity(btVector3(0, 0, 0));
    chassis.setAngularVelocity(btVector3(0, 0, 0));
    chassis.clearForces();
    built.vehicle->resetSuspension();
    // A sleeping body would otherwise stay frozen at its new place, even in mid-air.
    chassis.activate(true);
  }

  // Comes before the check for sleep because it may wake the chassis, and before updateVehicle
  // because that turns the forces, brakes and angles set here into motion.
  ApplyInputs(Time::kPhysicsStep);
  if (!chassis.isActive()) return;  // resting: nothing to push against
  built.vehicle->updateVehicle(Time::kPhysicsStep);

  for (std::size_t i = 0; i < built.wheelObjects.size(); ++i) {
    SceneObject* wheelObject = built.wheelObjects[i].Get();
    if (wheelObject == nullptr) continue;
    btWheelInfo& wheel = built.vehicle->getWheelInfo(static_cast<int>(i));
    // Keeps the angle within one turn, so float precision does not fade over a long drive.
    wheel.m_rotation = std::fmod(wheel.m_rotation, 2.0f * std::numbers::pi_v<float>);
    const float spin = wheel.m_rotation * 180.0f / std::numbers::pi_v<float>;
    const float steer = wheel.m_steering * 180.0f / std::numbers::pi_v<float>;
    wheelObject->GetTransform().LocalRotation(built.wheelRest[i] *
                                              EulerRotation({spin, steer, 0.0f}));
  }
}

void VehicleController::ApplyInputs(float seconds) {
  Built& built = *holder_.built;
  btRigidBody& chassis = *built.chassis;
  btRaycastVehicle& vehicle = *built.vehicle;
  // Column 2 of the basis is the chassis's own Z axis in world space, the bus's forward.
  const btVector3 forward = chassis.getWorldTransform().getBasis().getColumn(2);
  const float speed = chassis.getLinearVelocity().dot(forward);  // m/s, signed
  const float topSpeed = TopSpeedKmh() / kKmhPerMs;
  const float mass = 1.0f / chassis.getInvMass();

  // Engine: the handbrake cuts the drive, so a held bus stays held under throttle.
  const float throttle = throttle_ * (1.0f - handbrake_);
  float engine = 0.0f;
  // Any touch of the brake pedal cuts the drive entirely, as does neutral.
  if (gear_ != 0 && throttle > 0.0f && brake_ <= 0.0f) {
    const float top = gear_ > 0 ? topSpeed : tuning_.reverseTopSpeedKmh / kKmhPerMs;
    // Speed counted in the gear's direction: at -2 m/s in reverse it is 2. A bus rolling against
    // its gear counts as 0 and so gets the full pull.
    const float along = std::max(0.0f, speed * static_cast<float>(gear_));
    // Ratings above 90 km/h raise the pull in proportion, so 180 doubles it; lower ratings do not
    // weaken it.
    const float pull = tuning_.maxEngineForce * std::max(1.0f, TopSpeedKmh() / kNominalTopSpeedKmh);
    engine = static_cast<float>(gear_) * throttle * pull * PullAt(along / top);
  }

  // Brakes, as impulses per step (Bullet's unit for them).
  float brake = brake_ * BrakeForce();
  // Nearly stopped and without throttle, the bus gets the full brake so that it does not creep on
  // a slope. A fully applied handbrake also counts as no throttle here.
  const bool holding = throttle <= 0.0f && std::fabs(speed) * kKmhPerMs < tuning_.holdSpeedKmh;
  if (holding) brake = std::max(brake, BrakeForce());
  const float handbrake = handbrake_ * tuning_.handbrakeForce;

  // Steering narrows as the bus speeds up, and the wheels turn at a limited rate.
  const float target = steer_ * SteerLimitDegrees(std::fabs(speed) * kKmhPerMs);
  // With steps of 0.02 s the wheels turn at most 2.4 degrees per step, and the clamp below stops
  // them exactly on the target.
  const float step = kSteerRateDegrees * seconds;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);

  // Only drive or steering still to be carried out wakes a resting bus; brakes alone let it sleep.
  const bool wantsMotion = engine != 0.0f || std::fabs(target - steerAngle_) > 0.01f ||
                           std::fabs(steerAngle_ - vehicle.getSteeringValue(0) * 180.0f /
                                                       std::numbers::pi_v<float>) > 0.01f;
  if (wantsMotion && !chassis.isActive()) chassis.activate(true);

  int drivenCount = 0;
  int rearCount = 0;
  for (const WheelPoint& point : built.points) {
    drivenCount += point.driven ? 1 : 0;
    rearCount += point.steers ? 0 : 1;
  }
  const float wheels = static_cast<float>(built.points.size());
  for (int i = 0; i < vehicle.getNumWheels(); ++i) {
    const WheelPoint& point = built.points[static_cast<std::size_t>(i)];
    const float wheelEngine =
        point.driven && drivenCount > 0 ? engine / static_cast<float>(drivenCount) : 0.0f;
    float wheelBrake = brake / wheels;
    // The handbrake acts on the wheels that do not steer, shared between them. If all of them
    // steer, the next line spreads it over every wheel instead, so it is never lost.
    if (!point.steers && rearCount > 0) wheelBrake += handbrake / static_cast<float>(rearCount);
    if (rearCount == 0) wheelBrake += handbrake / wheels;
    // Bullet ignores a wheel's brake while that wheel has an engine force, so a braked wheel must
    // get exactly zero.
    vehicle.applyEngineForce(wheelBrake > 0.0f ? 0.0f : wheelEngine, i);
    // Newtons times the step's length give the impulse Bullet expects.
    vehicle.setBrake(wheelBrake * seconds, i);
    vehicle.setSteeringValue(point.steers ? Radians(steerAngle_) : 0.0f, i);
  }

  // Rolling resistance and air drag, along the bus; the engine's drag in gear when coasting.
  if (std::fabs(speed) > 0.1f && chassis.isActive()) {
    float resist = tuning_.rollingResistance * mass * kGravity +
                   0.5f * kAirDensity * tuning_.dragArea * speed * speed;
    if (gear_ != 0 && throttle <= 0.0f) {
      // Engine drag fades out with speed: at 1.5 m/s it is half, at 3 m/s and above it is full.
      resist += tuning_.engineBraking * mass * Clamp01(std::fabs(speed) / kEngineBrakeFullMs);
    }
    chassis.applyCentralForce(forward * (speed > 0.0f ? -resist : resist));
  }
}

void VehicleController::OnUpdate() {
  if (!holder_.built) return;
  AudioSource* sound = EngineSound();
  if (sound == nullptr) return;
  // Idle at 1, rising with road speed and a little with the throttle.
  const float target = 1.0f + 1.1f * Clamp01(Speed() / TopSpeedKmh()) + 0.25f * throttle_;
  // Closes a share of the gap each frame: 0.2 of it at 0.05 s. The clamp makes a frame longer than
  // a quarter second land on the target instead of overshooting it.
  const float blend = Clamp01(GetEngine().GetTime().DeltaTime() * 4.0f);
  float& pitch = holder_.built->engineSoundPitch;
  pitch += (target - pitch) * blend;
  sound->Pitch(pitch);
}

}  // namespace engine
