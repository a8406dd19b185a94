/*
 * Checks when suspended routines resume, what stops them, and how delayed calls are timed. A
 * fixture holds one engine and one runner component; each test hands the runner a function that
 * makes a routine, then advances whole frames and looks at flags, counters or a journal. Frames of
 * 0.02 s match the physics step, so seconds turn directly into frame numbers. Routines get their
 * state through pointer parameters, and that state must stay alive as long as they can run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Recorder.h"

using engine::Engine;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::Journal;

namespace {

// A component whose routines are written by each test.
class Runner : public engine::Component {
 public:
  // The body is an ordinary function that returns a routine, and the routine belongs to this
  // component. The handle comes back empty when the component's object is inactive.
  RoutineHandle Run(const std::function<Routine(Runner&)>& body) {
    return StartRoutine(body(*this));
  }
};

// Members are built in the order they are declared, so the engine has to come before the runner
// that is created inside it.
struct Fixture : ::testing::Test {
  Engine engine;
  Runner& runner = engine.ActiveScene().CreateObject("runner").AddComponent<Runner>();
  // Frames of exactly 1/50 s: one physics step each.
  void Frames(int count) { engine.RunFrames(count, 0.02f); }
  std::uint64_t Frame() const { return engine.GetTime().FrameCount(); }
};

// Notes the frame in which it is destroyed: the lifetime of a routine's locals.
struct Witness {
  // Placed as a local in a routine, it lives in the routine's frame, so the flag turns true at the
  // moment that frame is destroyed.
  explicit Witness(bool* destroyed) : destroyed_(destroyed) {}
  ~Witness() { *destroyed_ = true; }
  bool* destroyed_;
};

}  // namespace

using RoutineWaits = Fixture;

TEST_F(RoutineWaits, RunsToTheFirstWaitInsideTheStartingCall) {
  int reached = 0;
  // The outer lambda only makes the routine and returns. Captures would live in the lambda object,
  // which may be gone when the routine resumes, whereas parameters are copied into the routine's
  // own frame.
  auto body = [&reached](Runner&) -> Routine {
    // Not a capturing coroutine lambda: the state it needs comes through a parameter.
    return [](int* r) -> Routine {
      *r = 1;
      co_await engine::NextFrame();
      *r = 2;
    }(&reached);
  };
  RoutineHandle handle = runner.Run(body);
  // The first assignment has already run although no frame has passed.
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_EQ(reached, 2);
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_FALSE(handle.Empty()) << "an ended routine keeps its record until it is reset";
}

TEST_F(RoutineWaits, EachWaitResumesInItsFrame) {
  // The frame in which each kind of wait resumes, started in frame 1 after one frame.
  struct Case {
    const char* name;
    std::function<Routine(std::uint64_t*, const Engine*)> make;
    std::uint64_t frame;  // with 1/50 s frames
  };
  const Case cases[] = {
      {"one frame",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         co_await engine::NextFrame();
         *at = e->GetTime().FrameCount();
       },
       2},
      {"end of frame",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         // Resumes within the frame that started it, the only wait in the table to do so.
         co_await engine::EndOfFrame();
         *at = e->GetTime().FrameCount();
       },
       1},
      {"physics step",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         // The routine starts in an update, after that frame's physics step, so the next step
         // belongs to frame 2.
         co_await engine::NextPhysicsStep();
         *at = e->GetTime().FrameCount();
       },
       2},
      {"0.1 game seconds",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         // Started in frame 1, and 0.1 s takes five more frames of 0.02 s, which gives frame 6.
         co_await engine::WaitSeconds{0.1f};
         *at = e->GetTime().FrameCount();
       },
       6},
      {"0.1 real seconds",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         co_await engine::WaitRealSeconds{0.1f};
         *at = e->GetTime().FrameCount();
       },
       6},
      {"zero seconds",
       [](std::uint64_t* at, const Engine* e) -> Routine {
         // Even an empty wait gives up the rest of the frame and resumes in the next one.
         co_await engine::WaitSeconds{0.0f};
         *at = e->GetTime().FrameCount();
       },
       2},
  };
  // Started from an update hook, in the frame after the starter was made.
  class Starter : public engine::Component {
   public:
    std::function<void()> start;
    void OnUpdate() override {
      // Takes the function out before calling it, so later updates find nothing and the routine
      // starts only once.
      if (start) std::exchange(start, nullptr)();
    }
  };
  for (const Case& c : cases) {
    // Each case gets a new engine, so the frame count starts afresh and the expected numbers do
    // not depend on the cases before.
    Engine local;
    auto& starter = local.ActiveScene().CreateObject("s").AddComponent<Starter>();
    std::uint64_t at = 0;
    starter.start = [&] { starter.StartRoutine(c.make(&at, &local)); };
    local.RunFrames(10, 0.02f);
    EXPECT_EQ(at, c.frame) << c.name;
  }
}

TEST_F(RoutineWaits, FrozenTimeHoldsGameWaitsOnly) {
  struct Resumed {
    bool game = false, real = false, frame = false, step = false;
  } resumed;
  auto body = [&resumed](Runner&) -> Routine {
    return [](Resumed* r) -> Routine {
      co_await engine::NextFrame();
      r->frame = true;
    }(&resumed);
  };
  // Time is frozen before the routines start, so the game wait cannot gain anything from a running
  // frame.
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  runner.Run(body);
  runner.Run([&resumed](Runner&) {
    return [](Resumed* r) -> Routine {
      co_await engine::WaitSeconds{0.5f};
      r->game = true;
    }(&resumed);
  });
  runner.Run([&resumed](Runner&) {
    return [](Resumed* r) -> Routine {
      co_await engine::WaitRealSeconds{0.5f};
      r->real = true;
    }(&resumed);
  });
  runner.Run([&resumed](Runner&) {
    return [](Resumed* r) -> Routine {
      co_await engine::NextPhysicsStep();
      r->step = true;
    }(&resumed);
  });
  Frames(100);  // two real seconds
  EXPECT_TRUE(resumed.frame);
  EXPECT_TRUE(resumed.real);
  EXPECT_FALSE(resumed.game);
  EXPECT_FALSE(resumed.step);
  engine.GetTime().TimeScale(1.0f);
  // Twenty-six frames of 0.02 s are 0.52 s of game time, just past the wait of 0.5 s that had
  // stood still.
  Frames(26);
  EXPECT_TRUE(resumed.game);
  EXPECT_TRUE(resumed.step);
}

TEST_F(RoutineWaits, GameSecondsSumFrameDurations) {
  // A wait of 1.93 s at 60 frames a second resumes in the first frame at or past it.
  float resumedAt = -1.0f;
  runner.Run([&resumedAt](Runner& r) {
    return [](float* at, Runner* self) -> Routine {
      co_await engine::WaitSeconds{1.93f};
      *at = self->GetEngine().GetTime().Now();
    }(&resumedAt, &r);
  });
  // At 60 frames a second, 1.93 s is 115.8 frames, so the wait ends in frame 116 at about 1.933 s.
  // The bounds allow at most one frame of overshoot, and 200 frames leave ample room.
  engine.RunFrames(200, 1.0f / 60.0f);
  EXPECT_GE(resumedAt, 1.93f);
  EXPECT_LT(resumedAt, 1.93f + 1.0f / 60.0f);
}

TEST_F(RoutineWaits, WaitingOnAnotherRoutineResumesWhenItEnds) {
  Journal journal;
  RoutineHandle inner = runner.Run([&journal](Runner&) {
    return [](Journal* j) -> Routine {
      co_await engine::WaitSeconds{0.1f};
      j->push_back("inner done");
    }(&journal);
  });
  // The handle is captured by value and passed on as a parameter, so the waiting routine holds its
  // own copy.
  runner.Run([&journal, inner](Runner&) {
    return [](Journal* j, RoutineHandle awaited) -> Routine {
      co_await awaited;
      j->push_back("outer resumed");
      co_await awaited;  // an ended routine is no wait at all
      j->push_back("outer done");
    }(&journal, inner);
  });
  Frames(10);
  EXPECT_EQ(journal, (Journal{"inner done", "outer resumed", "outer done"}));
}

// Several waiters on one routine all resume when it ends, in the order they began waiting,
// and a stopped waiter among them is skipped.
TEST_F(RoutineWaits, EveryWaiterOnARoutineResumesInTurn) {
  Journal journal;
  RoutineHandle inner =
      runner.Run([](Runner&) { return []() -> Routine { co_await engine::WaitSeconds{0.1f}; }(); });
  // Makes a body for each name. The name ends up as a parameter of the routine, so all the waiters
  // can share the same code.
  const auto waiter = [&journal, inner](const char* name) {
    return [&journal, inner, name](Runner&) {
      return [](Journal* j, RoutineHandle awaited, const char* who) -> Routine {
        co_await awaited;
        j->push_back(who);
      }(&journal, inner, name);
    };
  };
  runner.Run(waiter("first"));
  const RoutineHandle stopped = runner.Run(waiter("stopped"));
  runner.Run(waiter("third"));
  runner.Run(waiter("fourth"));
  // Stopped while the awaited routine is still running, so its place among the waiters has to be
  // passed over without disturbing the others.
  runner.StopRoutine(stopped);
  Frames(10);
  EXPECT_EQ(journal, (Journal{"first", "third", "fourth"}));
}

TEST_F(RoutineWaits, WaitUntilChecksEachFrame) {
  int counter = 0;
  bool done = false;
  runner.Run([&](Runner&) {
    return [](int* c, bool* d) -> Routine {
      // The condition reads the counter through a pointer each time it is checked, so it sees
      // changes made between frames.
      co_await engine::WaitUntil{[c] { return *c >= 3; }};
      *d = true;
    }(&counter, &done);
  });
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_FALSE(done);
    // Raised after the frame has run, so the third increase is first seen by the fourth frame.
    ++counter;
  }
  Frames(1);
  EXPECT_TRUE(done);
}

using RoutineStopping = Fixture;

TEST_F(RoutineStopping, StoppedRoutineNeverResumesAndDropsItsLocalsAtOnce) {
  bool resumed = false;
  bool localGone = false;
  RoutineHandle handle = runner.Run([&](Runner&) {
    return [](bool* r, bool* gone) -> Routine {
      Witness witness(gone);
      co_await engine::WaitSeconds{0.05f};
      *r = true;
    }(&resumed, &localGone);
  });
  EXPECT_FALSE(localGone);
  // The local is destroyed inside this call, with no frame in between.
  runner.StopRoutine(handle);
  EXPECT_TRUE(localGone);
  EXPECT_FALSE(handle.IsRunning());
  Frames(10);
  EXPECT_FALSE(resumed);
  // Neither a handle whose routine is already stopped nor an empty one does any harm here.
  runner.StopRoutine(handle);  // stopping again does nothing
  runner.StopRoutine(RoutineHandle{});
}

TEST_F(RoutineStopping, StoppingTheWaiterLeavesTheAwaitedRoutineRunning) {
  bool innerDone = false, outerDone = false;
  RoutineHandle inner = runner.Run([&](Runner&) {
    return [](bool* d) -> Routine {
      co_await engine::WaitSeconds{0.1f};
      *d = true;
    }(&innerDone);
  });
  RoutineHandle outer = runner.Run([&, inner](Runner&) {
    return [](bool* d, RoutineHandle awaited) -> Routine {
      co_await awaited;
      *d = true;
    }(&outerDone, inner);
  });
  // Waiting on a routine does not own it: stopping the waiter must not reach through to the
  // routine it waits for.
  runner.StopRoutine(outer);
  Frames(10);
  EXPECT_TRUE(innerDone);
  EXPECT_FALSE(outerDone);
}

TEST_F(RoutineStopping, ARoutineCanStopItself) {
  // The handle is known only after Run returns, when the routine already exists. A shared pointer
  // lets the routine read it later, and its copy in the routine's frame keeps it alive.
  auto handle = std::make_shared<RoutineHandle>();
  bool after = false;
  *handle = runner.Run([&](Runner& r) {
    return [](Runner* self, std::shared_ptr<RoutineHandle> me, bool* a) -> Routine {
      // This wait is needed so that the handle has been assigned before the routine reads it.
      co_await engine::NextFrame();
      self->StopRoutine(*me);
      // The routine has been stopped by now, so it must not come back from this wait.
      co_await engine::NextFrame();
      *a = true;
    }(&r, handle, &after);
  });
  Frames(5);
  EXPECT_FALSE(after);
  EXPECT_FALSE(handle->IsRunning());
}

TEST_F(RoutineStopping, DeactivatingTheOwnerStopsItsRoutinesDisablingDoesNot) {
  int ticks = 0;
  auto ticking = [&ticks](Runner&) {
    return [](int* t) -> Routine {
      for (;;) {
        co_await engine::NextFrame();
        ++*t;
      }
    }(&ticks);
  };
  RoutineHandle handle = runner.Run(ticking);
  // Disabling holds back the component's hooks, but its routines are tied to the object being
  // active.
  runner.Enabled(false);
  Frames(3);
  EXPECT_EQ(ticks, 3) << "a disabled component keeps its routines";
  runner.Enabled(true);
  runner.Object().SetActive(false);
  // The routine is stopped by the deactivation itself, before another frame runs.
  EXPECT_FALSE(handle.IsRunning());
  Frames(3);
  EXPECT_EQ(ticks, 3);
  // An inactive object cannot start one.
  EXPECT_TRUE(runner.Run(ticking).Empty());
  // Once the object is active again, a new routine can be started.
  runner.Object().SetActive(true);
  EXPECT_TRUE(runner.Run(ticking).IsRunning());
}

TEST_F(RoutineStopping, DestroyingTheOwnerStopsItsRoutines) {
  bool localGone = false;
  RoutineHandle handle = runner.Run([&](Runner&) {
    return [](bool* gone) -> Routine {
      Witness witness(gone);
      // The loop has no exit, so the local can only go when the routine is destroyed from outside.
      for (;;) co_await engine::NextFrame();
    }(&localGone);
  });
  runner.Object().Destroy();
  EXPECT_FALSE(localGone) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_TRUE(localGone);
  EXPECT_FALSE(handle.IsRunning());
}

using DelayedCalls = Fixture;

TEST_F(DelayedCalls, RunOnceAfterTheirDelayAndCanBeCancelled) {
  std::vector<std::uint64_t> once, repeated, cancelled;
  // At 0.02 s a frame, a delay of 0.1 s falls due in frame 5.
  runner.Invoke("Once", 0.1f, [&] { once.push_back(Frame()); });
  // The first call comes after 0.04 s, in frame 2, and then one every 0.1 s, or five frames: 7,
  // 12, 17 and 22. The next would be frame 27, beyond the 25 that run.
  runner.InvokeRepeating("Tick", 0.04f, 0.1f, [&] { repeated.push_back(Frame()); });
  runner.Invoke("Never", 0.05f, [&] { cancelled.push_back(Frame()); });
  EXPECT_TRUE(runner.IsInvoking("Never"));
  runner.CancelInvoke("Never");
  EXPECT_FALSE(runner.IsInvoking("Never"));
  EXPECT_TRUE(runner.IsInvoking("Once"));
  Frames(25);
  EXPECT_EQ(once, (std::vector<std::uint64_t>{5}));
  EXPECT_FALSE(runner.IsInvoking("Once")) << "a call that ran is no longer pending";
  EXPECT_EQ(repeated, (std::vector<std::uint64_t>{2, 7, 12, 17, 22}));
  EXPECT_TRUE(cancelled.empty());
  // Without a name it cancels everything pending; otherwise the ten frames that follow would add
  // calls in frames 27 and 32.
  runner.CancelInvoke();
  Frames(10);
  EXPECT_EQ(repeated.size(), 5u);
  EXPECT_FALSE(runner.IsInvoking());
}
