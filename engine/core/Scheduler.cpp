#include "engine/core/Scheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using detail::RoutineState;
using Status = RoutineState::Status;

namespace {
// Frame durations are floats: five frames of 0.02 s sum to a hair under 0.1 s. A wait is
// over when at most this much of it is left.
constexpr double kDueTolerance = 1e-6;
}  // namespace

// ---- Routine and its handle --------------------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    LogError("a routine ended with an exception: {}", error.what());
  } catch (...) {
    LogError("a routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const { return state_ && state_->status == Status::Running; }

bool RoutineHandle::HasEnded() const { return state_ && state_->status == Status::Ended; }

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  return target == nullptr || target->status == Status::Ended;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.scheduler->WaitRoutine(state, *target);
}

void WaitSeconds::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitGameSeconds(state, seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitRealSeconds(state, seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitFrame(state);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitEndOfFrame(state);
}

void NextPhysicsStep::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitPhysicsStep(state);
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
  RoutineState& state = *routine.promise().state;
  state.scheduler->WaitCondition(state, condition);
}

// ---- Scheduler ---------------------------------------------------------------------------

Scheduler::~Scheduler() {
  // Whatever still waits is dropped with its frame.
  auto drop = [](std::vector<Waiting>& list) { list.clear(); };
  drop(thisFrame_);
  drop(nextFrame_);
  drop(endOfFrame_);
  drop(physicsStep_);
  drop(conditions_);
  gameTimed_ = {};
  realTimed_ = {};
}

std::shared_ptr<RoutineState> Scheduler::Share(RoutineState& state) {
  return state.shared_from_this();
}

RoutineHandle Scheduler::Start(Routine routine, Component& owner) {
  Routine::Handle coroutine = routine.Release();
  if (!coroutine) return {};
  // Records come from kept blocks, like the frames.
  auto state = std::allocate_shared<RoutineState>(detail::PooledAllocator<RoutineState>{});
  state->coroutine = coroutine;
  state->scheduler = this;
  state->owner = &owner;
  coroutine.promise().state = state.get();
  state->ownerSlot = owner.routines_.size();
  owner.routines_.push_back(state);
  ++live_;
  // It runs at once, up to its first wait.
  Resume(Waiting{state, state->wait});
  return RoutineHandle(state);
}

Scheduler::Waiting Scheduler::Suspend(RoutineState& state) {
  ++state.wait;
  return Waiting{Share(state), state.wait};
}

void Scheduler::WaitGameSeconds(RoutineState& state, float seconds) {
  if (seconds <= 0.0f) {
    WaitFrame(state);
    return;
  }
  gameTimed_.push(
      Timed{time_->NowPrecise() + static_cast<double>(seconds), order_++, Suspend(state), nullptr});
}

void Scheduler::WaitRealSeconds(RoutineState& state, float seconds) {
  if (seconds <= 0.0f) {
    WaitFrame(state);
    return;
  }
  realTimed_.push(Timed{time_->RealTimePrecise() + static_cast<double>(seconds), order_++,
                        Suspend(state), nullptr});
}

void Scheduler::WaitFrame(RoutineState& state) { nextFrame_.push_back(Suspend(state)); }

void Scheduler::WaitEndOfFrame(RoutineState& state) { endOfFrame_.push_back(Suspend(state)); }

void Scheduler::WaitPhysicsStep(RoutineState& state) { physicsStep_.push_back(Suspend(state)); }

void Scheduler::WaitCondition(RoutineState& state, std::function<bool()> condition) {
  state.condition = std::move(condition);
  nextFrame_.push_back(Suspend(state));
}

void Scheduler::WaitRoutine(RoutineState& state, RoutineState& target) {
  if (!target.firstWaiter) {
    target.firstWaiter = Share(state);
    target.firstWaiterWait = ++state.wait;
    return;
  }
  target.moreWaiters.push_back({Share(state), ++state.wait});
}

void Scheduler::Resume(const Waiting& waiting) {
  RoutineState& state = *waiting.routine;
  if (state.status != Status::Running || state.wait != waiting.wait || state.executing) return;
  // Keep the state alive while it runs, whatever the routine does to its own records.
  std::shared_ptr<RoutineState> keep = waiting.routine;
  state.condition = nullptr;
  state.executing = true;
  state.coroutine.resume();
  state.executing = false;
  if (state.status == Status::Stopped) {
    // Stopped from inside itself: its frame goes now that it has suspended.
    if (state.coroutine) {
      state.coroutine.destroy();
      state.coroutine = {};
    }
    return;
  }
  if (state.coroutine.done()) Finish(state);
}

void Scheduler::Finish(RoutineState& state) {
  state.status = Status::Ended;
  state.coroutine.destroy();
  state.coroutine = {};
  Forget(state);
  std::shared_ptr<RoutineState> first = std::move(state.firstWaiter);
  state.firstWaiter = nullptr;
  if (!first) return;
  Resume(Waiting{first, state.firstWaiterWait});
  std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint32_t>> more;
  more.swap(state.moreWaiters);
  for (auto& [waiter, wait] : more) Resume(Waiting{waiter, wait});
}

void Scheduler::Forget(RoutineState& state) {
  --live_;
  Component* owner = state.owner;
  if (owner == nullptr) return;
  auto& routines = owner->routines_;
  const std::size_t slot = state.ownerSlot;
  if (slot < routines.size() && routines[slot].get() == &state) {
    std::shared_ptr<RoutineState> keep = routines[slot];
    routines[slot] = routines.back();
    routines[slot]->ownerSlot = slot;
    routines.pop_back();
  }
  state.owner = nullptr;
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& handle) {
  if (!handle || handle->status != Status::Running) return;
  // A copy on purpose: `handle` may be the owner's list slot that Forget empties, or live in
  // a local that destroying the coroutine takes with it.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): keeps the state alive
  std::shared_ptr<RoutineState> state = handle;
  state->status = Status::Stopped;
  state->condition = nullptr;
  state->firstWaiter = nullptr;
  state->moreWaiters.clear();
  if (!state->executing && state->coroutine) {
    // Its locals are destroyed here and now.
    state->coroutine.destroy();
    state->coroutine = {};
  }
  Forget(*state);
}

void Scheduler::StopAll(Component& owner) {
  while (!owner.routines_.empty()) {
    std::shared_ptr<RoutineState> state = owner.routines_.back();
    Stop(state);
  }
}

void Scheduler::Schedule(std::shared_ptr<DelayedCall> call, float delaySeconds) {
  const double due = time_->NowPrecise() + static_cast<double>(std::max(delaySeconds, 0.0f));
  gameTimed_.push(Timed{due, order_++, {}, std::move(call)});
}

void Scheduler::CancelAll(Component& owner) { owner.CancelInvoke(); }

void Scheduler::BeginFrame() {
  // What waited for a frame during the last one is due in this one.
  for (auto& waiting : nextFrame_) thisFrame_.push_back(std::move(waiting));
  nextFrame_.clear();
}

void Scheduler::ResumeList(std::vector<Waiting>& list) {
  // Takes the list's contents and leaves it the kept storage, so that frames do not allocate.
  std::vector<Waiting> due;
  due.swap(resuming_);
  due.swap(list);
  for (const auto& waiting : due) {
    RoutineState& state = *waiting.routine;
    if (state.condition && state.status == Status::Running && state.wait == waiting.wait) {
      auto condition = state.condition;  // the check may replace it
      if (!condition()) {
        nextFrame_.push_back(waiting);
        continue;
      }
    }
    Resume(waiting);
  }
  due.clear();
  resuming_.swap(due);
}

void Scheduler::ResumeAfterPhysicsStep() { ResumeList(physicsStep_); }

void Scheduler::ResumeAfterUpdate() {
  ResumeList(thisFrame_);
  ResumeDue(gameTimed_, time_->NowPrecise());
  ResumeDue(realTimed_, time_->RealTimePrecise());
}

void Scheduler::ResumeAtEndOfFrame() { ResumeList(endOfFrame_); }

void Scheduler::ResumeDue(TimedQueue& queue, double now) {
  // What is queued while resuming waits for a later frame, even if it is already due.
  const std::uint64_t queuedBefore = order_;
  std::vector<Timed> later;
  later.swap(dueLater_);
  while (!queue.empty() && queue.top().due <= now + kDueTolerance) {
    Timed entry = queue.top();
    queue.pop();
    if (entry.order >= queuedBefore) {
      later.push_back(std::move(entry));
    } else if (entry.call) {
      RunCall(entry.call);
    } else {
      Resume(entry.waiting);
    }
  }
  for (auto& entry : later) queue.push(std::move(entry));
  later.clear();
  dueLater_.swap(later);
}

void Scheduler::RunCall(const std::shared_ptr<DelayedCall>& call) {
  if (call->cancelled) return;
  Component* owner = call->owner;
  if (!call->repeating) {
    // It is no longer pending once it runs.
    call->cancelled = true;
    auto& calls = owner->delayedCalls_;
    const std::size_t slot = call->ownerSlot;
    if (slot < calls.size() && calls[slot] == call) {
      calls[slot] = calls.back();
      calls[slot]->ownerSlot = slot;
      calls.pop_back();
    }
    auto run = call->call;
    run();
    return;
  }
  const float period = call->repeatSeconds > 0.0f ? call->repeatSeconds : Time::kPhysicsStep;
  gameTimed_.push(Timed{time_->NowPrecise() + static_cast<double>(period), order_++, {}, call});
  auto run = call->call;
  run();
}

}  // namespace engine
