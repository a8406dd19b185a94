#pragma once
// Runs routines and delayed calls: keeps each waiting one in the queue of its wait and
// resumes it at its moment of the frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

namespace detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  enum class Status : std::uint8_t { Running, Ended, Stopped };

  Routine::Handle coroutine;
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Status status = Status::Running;
  bool executing = false;
  // Grows with every wait, so that stale queue entries are recognised and skipped.
  std::uint32_t wait = 0;
  std::size_t ownerSlot = 0;
  // Who waits for this routine to end, in the order they came: nearly always one at most,
  // kept in place, and any further ones after it.
  std::shared_ptr<RoutineState> firstWaiter;
  std::uint32_t firstWaiterWait = 0;
  std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint32_t>> moreWaiters;
  std::function<bool()> condition;
};

}  // namespace detail

struct DelayedCall {
  Component* owner = nullptr;
  std::string name;
  std::function<void()> call;
  float repeatSeconds = 0.0f;
  bool repeating = false;
  bool cancelled = false;
  std::size_t ownerSlot = 0;
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(&time) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  RoutineHandle Start(Routine routine, Component& owner);
  void Stop(const std::shared_ptr<detail::RoutineState>& state);
  void StopAll(Component& owner);
  void Schedule(std::shared_ptr<DelayedCall> call, float delaySeconds);
  void CancelAll(Component& owner);

  // Frame steps.
  void BeginFrame();
  void ResumeAfterPhysicsStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

  std::size_t LiveRoutines() const { return live_; }

  // Used by the waits.
  void WaitGameSeconds(detail::RoutineState& state, float seconds);
  void WaitRealSeconds(detail::RoutineState& state, float seconds);
  void WaitFrame(detail::RoutineState& state);
  void WaitEndOfFrame(detail::RoutineState& state);
  void WaitPhysicsStep(detail::RoutineState& state);
  void WaitCondition(detail::RoutineState& state, std::function<bool()> condition);
  void WaitRoutine(detail::RoutineState& state, detail::RoutineState& target);

 private:
  struct Waiting {
    std::shared_ptr<detail::RoutineState> routine;
    std::uint32_t wait = 0;
  };
  struct Timed {
    double due;
    std::uint64_t order;
    Waiting waiting;
    std::shared_ptr<DelayedCall> call;
    bool operator>(const Timed& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

  static std::shared_ptr<detail::RoutineState> Share(detail::RoutineState& state);
  Waiting Suspend(detail::RoutineState& state);
  void Resume(const Waiting& waiting);
  void Finish(detail::RoutineState& state);
  void Forget(detail::RoutineState& state);
  void ResumeList(std::vector<Waiting>& list);
  void ResumeDue(TimedQueue& queue, double now);
  void RunCall(const std::shared_ptr<DelayedCall>& call);

  const Time* time_;
  std::vector<Waiting> thisFrame_;  // waiting for the frame after the one they waited in
  std::vector<Waiting> nextFrame_;
  std::vector<Waiting> endOfFrame_;
  std::vector<Waiting> physicsStep_;
  std::vector<Waiting> conditions_;
  std::vector<Waiting> resuming_;  // storage kept between ResumeList calls
  std::vector<Timed> dueLater_;    // storage kept between ResumeDue calls
  TimedQueue gameTimed_;
  TimedQueue realTimed_;
  std::uint64_t order_ = 0;
  std::size_t live_ = 0;
};

}  // namespace engine
