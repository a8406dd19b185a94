#pragma once
// The driving component of a bus, on Bullet's raycast vehicle. It sits on the bus's root
// object beside its Rigidbody (and the solid colliders below it that make the body) and
// drives that body: engine force, brakes, handbrake and steering on each wheel, read from
// its inputs every physics step.
//
// Wheels: objects anywhere below the bus whose names start with "Wheel" ("Wheels" itself
// is only their folder), placed at the wheel centres at rest, as the bus model has them
// (Wheels/WheelFrontLeft ...). A name containing "Front" steers; the others pull. They are
// turned to show steering and rolling. With fewer than three, the tuning's wheel list, else
// a default two-axle set. The engine sound plays on the child named "All Audio Sources"
// (made when absent), its pitch following speed and throttle.
//
// Coasting slows the bus: rolling resistance and drag always, and the engine's braking in
// gear. At a standstill with no throttle the brakes hold the bus, so it neither creeps nor
// jitters; the handbrake also cuts the drive. Freezing the Rigidbody's axes holds it too.
// Moving the bus through its transform (Position, Rotation) is a teleport: it starts from
// rest there on the next physics step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRaycastVehicle;

namespace engine {

class AudioSource;
class Rigidbody;

struct WheelPoint {
  Vec3 position{0.0f};  // wheel centre at rest, in the bus's local space
  bool steers = false;
  bool driven = true;
};

// The bus's build; the defaults are a 12 t two-axle coach. The body turns about the bus's
// origin, which is its centre of mass: keep the origin at ground level under the middle of
// the bus (as the bus model has it) and it never tips in a normal turn.
struct VehicleTuning {
  float mass = 12000.0f;  // applied to the Rigidbody; 0 keeps the body's own
  float wheelRadius = 0.5f;
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 40.0f;  // Bullet's units: spring per unit chassis mass
  float dampingCompression = 4.0f;
  float dampingRelaxation = 4.5f;
  float maxSuspensionTravelCm = 30.0f;
  float frictionSlip = 2.2f;
  float rollInfluence = 0.05f;       // how much of the side force rolls the body: low is anti-roll
  float rollingResistance = 0.012f;  // times the weight
  float dragArea = 4.8f;             // drag coefficient times frontal area, m^2
  // m/s^2 the engine holds the bus back with in gear and the throttle shut (none in neutral),
  // fading out below walking pace so that the stop itself is the brakes' work.
  float engineBraking = 0.5f;
  float maxEngineForce = 24000.0f;  // newtons at the wheels at 90 km/h top speed, all wheels
  float maxBrakeForce = 70000.0f;   // newtons, all wheels together
  float handbrakeForce = 90000.0f;  // on the rear wheels
  float maxSteerDegrees = 35.0f;
  float highSpeedSteerDegrees = 8.0f;  // at top speed
  float reverseTopSpeedKmh = 20.0f;
  // Below this, with no throttle, the brakes hold the bus still.
  float holdSpeedKmh = 1.5f;
  std::vector<WheelPoint> wheels;  // used when the bus has no "Wheel" objects
};

class VehicleController : public Component {
 public:
  VehicleController() = default;
  explicit VehicleController(VehicleTuning tuning);
  VehicleController(const VehicleController& other);
  ~VehicleController() override;

  // km/h, magnitude of the forward speed (what the game reads).
  float Speed() const;
  // km/h, negative when rolling backwards.
  float ForwardSpeed() const;

  // Inputs, read every physics step.
  float HandbrakeInput() const { return handbrake_; }
  void HandbrakeInput(float value);
  float ThrottleInput() const { return throttle_; }
  void ThrottleInput(float value);
  float BrakeInput() const { return brake_; }
  void BrakeInput(float value);
  float SteerInput() const { return steer_; }
  void SteerInput(float value);
  // -1 reverse, 0 neutral, 1 drive.
  int Gear() const { return gear_; }
  void Gear(int gear);

  // The catalogue's ratings, in its slider units: speed is the top speed in km/h (up to
  // 200), brake up to 200 (100 brakes as the tuning says), handling up to 60 (30 steers as
  // the tuning says). They shape top speed and pull, braking and steering.
  void Ratings(float speed, float brake, float handling);
  float SpeedRating() const { return speedRating_; }
  float BrakeRating() const { return brakeRating_; }
  float HandlingRating() const { return handlingRating_; }
  // What the ratings made of the tuning.
  float TopSpeedKmh() const;
  float BrakeForce() const;
  float MaxSteerDegrees() const;
  // The front wheels' full lock at this speed: steering narrows as the bus speeds up.
  float SteerLimitDegrees(float speedKmh) const;

  const VehicleTuning& Tuning() const { return tuning_; }
  // Takes effect when the vehicle is next built (on enable, or now if it is built).
  void Tuning(VehicleTuning tuning);

  // The child named "All Audio Sources" holding the engine sound.
  SceneObject* AudioSources() const;
  AudioSource* EngineSound() const;
  Rigidbody* Body() const;

  // The wheels as built (world space) and whether each touches the ground.
  int WheelCount() const;
  bool WheelGrounded(int index) const;
  Vec3 WheelPosition(int index) const;
  // The current steering angle of the front wheels, degrees (positive: right).
  float SteerAngle() const { return steerAngle_; }

  // Bullet's vehicle while built, else nullptr.
  btRaycastVehicle* BulletVehicle() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;

 private:
  bool TryBuild();
  void Teardown();
  void EnsureAudio();
  std::vector<WheelPoint> FindWheels() const;
  void ApplyInputs(float seconds);

  VehicleTuning tuning_;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float handbrake_ = 0.0f;
  float steer_ = 0.0f;
  int gear_ = 1;
  float speedRating_ = 90.0f;
  float brakeRating_ = 100.0f;
  float handlingRating_ = 30.0f;
  float steerAngle_ = 0.0f;
  float forwardKmh_ = 0.0f;

  // What is built in the physics world; a clone (a copy) builds its own.
  struct Built;
  struct BuiltHolder {
    std::unique_ptr<Built> built;
    BuiltHolder();
    BuiltHolder(const BuiltHolder&);
    BuiltHolder& operator=(const BuiltHolder&) = delete;
    ~BuiltHolder();
  };
  BuiltHolder holder_;
};

}  // namespace engine
