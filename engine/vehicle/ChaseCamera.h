#pragma once
// The camera that follows the player's bus. It moves only its own object's transform (the
// renderer's camera sits on that object), in the late update, after the bus has moved.
//
// Third-person: behind and above the bus, swinging round after it with a little lag and
// looking ahead of it along its motion.
// Fixed: from one of the bus's camera points, looking at the bus. The points are children
// of the bus named "Back", "Left", "Right" and "Front"; the face picks one (the numbers of
// the game's CameraFace). Face None, or a point the bus lacks, falls back to third-person.
//
// The third-person camera stays out of walls: a ball is cast from above the bus's roof
// towards where the camera wants to be, against the static solids, and the camera stops
// short of the first one; it pulls in at once and eases back out when the way is clear.
// See-through solids (posts, trunks) are looked past.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

enum class CameraMode : std::int32_t { ThirdPerson = 0, Fixed = 1 };

// The fixed camera points, numbered as the game's CameraFace.
enum class CameraPoint : std::int32_t { None = 0, Back = 1, Left = 2, Right = 3, Front = 4 };

class ChaseCamera : public Component {
 public:
  // The child name of the bus's camera point for a face, or nullptr for None and others.
  static const char* PointName(int face);

  void Bind(SceneObject& bus);
  void Unbind() { target_.Reset(); }
  SceneObject* Target() const { return target_.Get(); }

  CameraMode Mode() const { return mode_; }
  // Fixed takes effect at once; third-person glides back from wherever the camera is.
  void Mode(CameraMode mode);
  int CurrentFace() const { return face_; }
  void CurrentFace(int face);

  // Third-person placement, in metres behind and above the bus's origin.
  float Distance() const { return distance_; }
  void Distance(float metres) { distance_ = metres; }
  float Height() const { return height_; }
  void Height(float metres) { height_ = metres; }
  // The point looked at: this high above the bus, and this many seconds of its motion ahead.
  float LookHeight() const { return lookHeight_; }
  void LookHeight(float metres) { lookHeight_ = metres; }
  float LookAheadSeconds() const { return lookAhead_; }
  void LookAheadSeconds(float seconds) { lookAhead_ = seconds; }
  // How quickly the camera catches up, per second (higher is stiffer).
  float FollowRate() const { return followRate_; }
  void FollowRate(float rate) { followRate_ = rate; }
  // Where the cast for walls starts, above the bus's origin (clear of its roof), the
  // radius of the ball cast, and how quickly the camera eases back out, per second.
  float PivotHeight() const { return pivotHeight_; }
  void PivotHeight(float metres) { pivotHeight_ = metres; }
  float ClearanceRadius() const { return clearance_; }
  void ClearanceRadius(float metres) { clearance_ = metres; }
  float ReturnRate() const { return returnRate_; }
  void ReturnRate(float rate) { returnRate_ = rate; }
  // How far from the pivot the camera now stands, and how far it would with nothing in
  // the way.
  float Reach() const { return reach_; }
  float WantedReach() const { return wantedReach_; }

  // Puts the camera where it is heading at once (after a teleport, at the start).
  void Snap();

  void OnLateUpdate() override;

 private:
  SceneObject* FixedPoint() const;
  void Place(float blend, float seconds);
  Vec3 KeepClear(Vec3 pivot, Vec3 wanted, float seconds);
  Vec3 BusVelocity() const;

  Ref<SceneObject> target_;
  CameraMode mode_ = CameraMode::ThirdPerson;
  int face_ = 0;
  float distance_ = 13.0f;
  float height_ = 5.5f;
  float lookHeight_ = 2.0f;
  float lookAhead_ = 0.6f;
  float followRate_ = 4.0f;
  float pivotHeight_ = 4.2f;
  float clearance_ = 0.3f;
  float returnRate_ = 1.5f;
  float reach_ = 0.0f;
  float wantedReach_ = 0.0f;
  // The camera and the point it looks at, relative to the bus, eased.
  Vec3 offset_{0.0f, 0.0f, -1.0f};
  Vec3 lookOffset_{0.0f};
  bool placed_ = false;
};

}  // namespace engine
