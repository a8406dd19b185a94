/*
 * Moves a passenger between stand and bus with routines and trigger contacts. MoveCharachter turns
 * Waiting into Walking and starts a walk to a target set beforehand. Touching a bus door starts
 * the boarding step, which hands the passenger to the bus; touching a stand ends the walk and
 * leaves it idle there. The clearing methods set the status and drop the routine handles, and they
 * matter for the next trip, because a handle that is not empty blocks a new walk or boarding.
 */
#include "game/stops/CharachterController.h"

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusStand.h"

namespace game {

namespace {

constexpr const char* kIdleTrigger = "idle";
constexpr const char* kWalkBool = "walk";

// The target seen from `from` along the ground.
engine::Vec3 GroundOffset(engine::Vec3 from, engine::Vec3 to) {
  engine::Vec3 offset = to - from;
  // Dropping the height keeps passengers upright when they turn and measures distance on the
  // ground: from (0, 0, 0) to (3, 5, 4) gives (3, 0, 4), a length of 5.
  offset.y = 0.0f;
  return offset;
}

}  // namespace

CharachterController::CharachterController(const CharachterController& other) = default;

void CharachterController::TargetPos(engine::SceneObject* target) { _target = target; }

void CharachterController::CurrentBusStand(BusStand* busStand) { _currentBusStand = busStand; }

void CharachterController::IsActive(bool active) {
  _isActive = active;
  SetActiveStatus(active);
}

void CharachterController::SetActiveStatus(bool isActive) {
  _isMoving = false;
  Object().SetActive(isActive);
}

void CharachterController::SetCharacterLocation() { StartRoutine(SetCharacterLocationRoutine()); }

engine::Routine CharachterController::SetCharacterLocationRoutine() {
  if (BusStand* stand = _currentBusStand.Get()) {
    stand->SetPassengerLocationOnBusStand(*this);
  } else {
    engine::LogWarning("Passenger {} has no bus stand to be placed on", Object().Name());
  }
  // The placement is already done by now; this wait is also what makes the function a coroutine.
  co_await engine::NextFrame();
}

engine::Animator* CharachterController::GetAnimator() {
  // Looked up on first use, so animation calls work before the first frame. A passenger without an
  // animator simply plays nothing.
  if (!animator) animator = GetComponent<engine::Animator>();
  return animator.Get();
}

void CharachterController::PlayIdleAnim() {
  if (engine::Animator* anim = GetAnimator()) anim->SetTrigger(kIdleTrigger);
}

void CharachterController::StopWalkAnim() {
  if (_characterType != CharacterType::Man && _characterType != CharacterType::Women) return;
  if (engine::Animator* anim = GetAnimator()) anim->SetBool(kWalkBool, false);
}

void CharachterController::MoveCharachter() {
  // A repeated call finds the status already Walking and stops here, so one order gives one walk.
  if (_characterStatus != CharacterStatus::Waiting) return;
  PlayIdleAnim();
  _characterStatus = CharacterStatus::Walking;
  if (_routine.Empty()) _routine = StartRoutine(SetDestination());
}

void CharachterController::FaceTarget(const engine::SceneObject& target) {
  const engine::Vec3 look =
      GroundOffset(GetTransform().Position(), target.GetTransform().Position());
  // Straight above or below the target there is no way to face: LookRotation keeps to the
  // world's forward then, and the walk ends at once (see SetDestination).
  GetTransform().Rotation(engine::LookRotation(look));
}

// Turns to the target, raises the walk flag, waits out the start delay, then takes one step a
// frame. The target is read again each frame, so the passenger follows one that moves.
engine::Routine CharachterController::SetDestination() {
  if (const engine::SceneObject* target = _target.Get()) FaceTarget(*target);
  if (engine::Animator* anim = GetAnimator()) anim->SetBool(kWalkBool, true);
  _isMoving = true;
  co_await engine::WaitSeconds{kWalkStartDelay};

  bool reached = false;
  while (!reached) {
    // A target that is gone (its bus or stand destroyed) ends the walk where it is.
    const engine::SceneObject* target = _target.Get();
    if (target == nullptr) break;
    engine::Transform& self = GetTransform();
    const engine::Vec3 goal = target->GetTransform().Position();
    // This distance includes height, while the steps below stay level. If the target is higher or
    // lower by more than stopingDistance, this test cannot pass, and the overshoot check below
    // ends the walk instead.
    if (engine::Distance(self.Position(), goal) <= stopingDistance) break;

    FaceTarget(*target);
    const float step = _moveSpeed * GetEngine().GetTime().DeltaTime();
    const float remaining = glm::length(GroundOffset(self.Position(), goal));
    // With a step of 0.03 and 0.02 left, the passenger is set on the goal's x and z at its own
    // height. With 0.05 left it moves 0.03, and 0.02 remains for the next frame.
    if (step >= remaining) {
      // This step would carry the passenger past its target: it stops on the target
      // instead of circling it, and the walk ends after this frame.
      self.Position(engine::Vec3(goal.x, self.Position().y, goal.z));
      reached = true;
    } else {
      self.Position(self.Position() + self.Forward() * step);
    }
    co_await engine::NextFrame();
  }

  // Reached whether the target was met or lost. The status is left alone; a stand or door contact
  // moves it on.
  _isMoving = false;
  if (engine::Animator* anim = GetAnimator()) anim->SetBool(kWalkBool, false);
  co_await engine::NextFrame();
}

engine::Routine CharachterController::AddPassengerRoutine(engine::Ref<BusDoor> door) {
  const BusDoor* touched = door.Get();
  // A door knows its bus only after the door's own first frame, and only with a manager among its
  // ancestors. Otherwise the passenger is left as it was, with a warning.
  BusManager* bus = touched != nullptr ? touched->BusManager() : nullptr;
  if (bus != nullptr) {
    bus->AddPassengerToBus(*this);
  } else {
    engine::LogWarning("Passenger {} touched a bus door that belongs to no bus", Object().Name());
  }
  co_await engine::NextFrame();
}

void CharachterController::ClearPrevStopDataFromBus() {
  _target.Reset();
  _routine.Reset();
  _characterStatus = CharacterStatus::InBus;
  _addPassenger.Reset();
}

void CharachterController::ClearPrevStopDataFromStand() {
  _target.Reset();
  _characterStatus = CharacterStatus::OnBusStand;
  if (!_routine.Empty()) {
    // A stopped routine does not reach its own ending, so the flag is cleared here.
    _isMoving = false;
    StopRoutine(_routine);
  }
  _routine.Reset();
  _addPassenger.Reset();
}

void CharachterController::Retire() {
  // Hides the passenger and blanks its state, so it needs a stand again before
  // SetCharacterLocation can place it.
  IsActive(false);
  _characterStatus = CharacterStatus::None;
  _target.Reset();
  _currentBusStand.Reset();
  _routine.Reset();
  _addPassenger.Reset();
}

void CharachterController::OnEnable() {
  // A passenger enabled while Waiting is left out, since MoveCharachter triggers idle itself when
  // it sends the passenger off.
  if (_characterStatus == CharacterStatus::None ||
      _characterStatus == CharacterStatus::OnBusStand) {
    PlayIdleAnim();
  }
  _isMoving = false;
}

void CharachterController::OnFirstFrame() {
  _collider = GetComponent<engine::Collider>();
  PlayIdleAnim();
  _isMoving = false;
}

void CharachterController::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.Object();
  if (_characterStatus != CharacterStatus::InBus) {
    BusDoor* door = touched.GetComponent<BusDoor>();
    // A mark kept from boarding stops a passenger who has just got off from boarding again if it
    // brushes a door on its way to the stand.
    if (door != nullptr && _addPassenger.Empty()) {
      // The boarding step hides the passenger and puts it on the bus's stack before the
      // start returns; the mark is taken only after it.
      engine::RoutineHandle boarding = StartRoutine(AddPassengerRoutine(door));
      // Stored after the start because boarding itself resets the mark, in
      // ClearPrevStopDataFromBus. Reaching a stand or Retire clears it, and doors work for this
      // passenger again.
      _addPassenger = boarding;
      return;
    }
  }
  if (const BusStand* stand = touched.GetComponent<BusStand>()) {
    // Lowers the walk flag for the types Man and Women before the walk is stopped; idle is
    // triggered last, once the passenger faces the stand's way.
    StopWalkAnim();
    ClearPrevStopDataFromStand();
    GetTransform().Rotation(engine::LookRotation(stand->GetTransform().Forward()));
    PlayIdleAnim();
  }
}

}  // namespace game
