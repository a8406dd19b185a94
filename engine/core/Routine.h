#pragma once
// Routines: procedures that run across frames, written as C++20 coroutines returning
// engine::Routine. A component starts one with StartRoutine(); it runs at once up to its
// first wait, inside that call, and the returned handle can stop it.
//
//   engine::Routine Door::Open() {
//     co_await engine::WaitSeconds(0.5f);
//     ...
//   }
//
// Coroutine parameters are copied into the routine: take them by value (a reference
// parameter dangles after the first wait), and never write capturing coroutine lambdas.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;
class Scheduler;

namespace detail {
struct RoutineState;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Frames come from kept blocks: routines start and end all through play.
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::GiveBackBlock(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }
  Handle handle_;
};

// The record of a started routine, kept in a field of its owner. An empty handle means that
// none runs; a handle stays non-empty after its routine has ended, until it is reset.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool Empty() const { return state_ == nullptr; }
  explicit operator bool() const { return state_ != nullptr; }
  // Started and neither ended nor stopped.
  bool IsRunning() const;
  bool HasEnded() const;
  void Reset() { state_.reset(); }

  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

  // Waiting on a handle resumes when that routine ends (at once if it has ended already).
  // A routine that is stopped never ends, so whoever waits on it waits on.
  struct Awaiter {
    std::shared_ptr<detail::RoutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  friend class Scheduler;
  friend class Component;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::RoutineState> state_;
};

// The waits. Each is used as `co_await engine::WaitSeconds(1.0f);` inside a routine.

// Game seconds: stands still while the game is frozen (time scale 1e-8).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Real seconds: runs on whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after the updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes after the next physics step and its trigger reports.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (after the updates) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
