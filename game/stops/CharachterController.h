#pragma once
// A passenger: stands on a bus stand, walks in a straight line to a target (a bus door or a
// stand slot), boards when it walks into a door volume and stops when it walks into a stand
// volume. The director decides who moves and when; the passenger decides how it walks and
// animates ("idle" trigger, "walk" bool) and what its contacts do.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stops/CharacterStatus.h"
#include "game/stops/CharacterType.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class BusDoor;
class BusStand;

class CharachterController : public engine::Component {
 public:
  static constexpr float kDefaultMoveSpeed = 0.1f;
  static constexpr float kStopingDistance = 0.001f;
  static constexpr float kWalkStartDelay = 0.3f;

  CharachterController() = default;
  CharachterController(const CharachterController& other);

  CharacterType Type() const { return _characterType; }
  // Authored per template.
  void SetType(CharacterType type) { _characterType = type; }
  CharacterStatus Status() const { return _characterStatus; }
  void Status(CharacterStatus status) { _characterStatus = status; }
  engine::SceneObject* TargetPos() const { return _target.Get(); }
  void TargetPos(engine::SceneObject* target);
  void StopingDistance(float distance) { stopingDistance = distance; }
  BusStand* CurrentBusStand() const { return _currentBusStand.Get(); }
  void CurrentBusStand(BusStand* busStand);
  // Walking speed in world units per second, authored on the template.
  float MoveSpeed() const { return _moveSpeed; }
  void MoveSpeed(float speed) { _moveSpeed = speed; }
  bool IsMoving() const { return _isMoving; }
  bool IsActive() const { return _isActive; }
  // Also calls SetActiveStatus.
  void IsActive(bool active);

  // The running walk and the boarding mark (the handle of the boarding step, held from
  // boarding until the passenger next stops at a stand).
  const engine::RoutineHandle& WalkRoutine() const { return _routine; }
  const engine::RoutineHandle& BoardingMark() const { return _addPassenger; }

  // Not moving; activates or deactivates the passenger (deactivating stops its routines).
  void SetActiveStatus(bool isActive);
  // Puts the passenger on a free slot of its CurrentBusStand now, then waits a frame.
  void SetCharacterLocation();
  void PlayIdleAnim();
  // A Waiting passenger starts walking to TargetPos; set the target first.
  void MoveCharachter();
  void StopWalkAnim();
  void ClearPrevStopDataFromBus();
  void ClearPrevStopDataFromStand();

  // Hidden and back to how a fresh copy of its template starts (not placed, going nowhere),
  // so that the passenger factory can hand it out again.
  void Retire();
  // Which of the factory's templates this passenger is a copy of; -1 when none.
  int TemplateSlot() const { return templateSlot_; }
  void TemplateSlot(int slot) { templateSlot_ = slot; }

  // The passenger's animation controller, looked up on first use.
  engine::Animator* GetAnimator();

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine SetCharacterLocationRoutine();
  engine::Routine SetDestination();
  engine::Routine AddPassengerRoutine(engine::Ref<BusDoor> door);
  // Turns to look at the target along the ground.
  void FaceTarget(const engine::SceneObject& target);

  CharacterType _characterType = CharacterType::None;
  CharacterStatus _characterStatus = CharacterStatus::None;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> _target;
  float stopingDistance = kStopingDistance;
  engine::Ref<BusStand> _currentBusStand;
  engine::RoutineHandle _routine;
  float _moveSpeed = kDefaultMoveSpeed;
  bool _isMoving = false;
  bool _isActive = false;
  engine::RoutineHandle _addPassenger;
  engine::Ref<engine::Collider> _collider;
  int templateSlot_ = -1;
};

}  // namespace game
