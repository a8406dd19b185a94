/*
 * Pins the order in which the engine calls components, systems and routines, and when objects are
 * created, activated and destroyed. Recorders and marker classes append to one journal, and each
 * test compares that list, often exactly, after running a known number of frames. Most tests clear
 * the journal between stages, so that an expected list covers one stage only. Frame lengths are
 * chosen against a physics step of 0.02 s, which makes the number of steps in a frame predictable.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Marks where the frame is, through the engine's own ordering of systems and routines.
class FrameMarks : public engine::EngineSystem {
 public:
  // The journal is borrowed, and shared with the recorders so that the engine's phases and the
  // component hooks land in one sequence.
  explicit FrameMarks(Journal* journal) : journal_(journal) {}
  void PhysicsStep(float) override { journal_->push_back("physics"); }
  void Render() override { journal_->push_back("render"); }

 private:
  Journal* journal_;
};

// Starts three routines in its first frame. Each waits one frame before anything else, so their
// notes fall in later frames, and each then shows at which point of the frame its kind of wait
// resumes.
class RoutineMarks : public engine::Component {
 public:
  explicit RoutineMarks(Journal* journal) : journal_(journal) {}
  void OnFirstFrame() override {
    StartRoutine(AfterFrame());
    StartRoutine(AtEnd());
    StartRoutine(AfterStep());
  }

 private:
  engine::Routine AfterFrame() {
    co_await engine::NextFrame();
    journal_->push_back("routine:frame");
  }
  engine::Routine AtEnd() {
    // This wait ends among the updates of the second frame; the next one then ends in that same
    // frame, after rendering.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    journal_->push_back("routine:end");
  }
  engine::Routine AfterStep() {
    co_await engine::NextFrame();
    // The first wait resumes after the second frame's physics step has passed, so this one can
    // only end at the step of the third frame.
    co_await engine::NextPhysicsStep();
    journal_->push_back("routine:step");
  }
  Journal* journal_;
};

}  // namespace

TEST(Lifecycle, FrameRunsItsStepsInOrder) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  FrameMarks marks(&journal);
  engine.AddSystem(marks);
  Scene& scene = engine.ActiveScene();
  scene.CreateObject("a").AddComponent<Recorder>(&journal, "a");
  scene.CreateObject("r").AddComponent<RoutineMarks>(&journal);
  // Creation and enabling run inside AddComponent when the object is active, before any frame.
  EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));

  journal.clear();
  engine.RunFrame(0.02f);  // first frames, one step, updates
  EXPECT_EQ(journal, (Journal{"a:first", "a:step", "physics", "a:update", "a:late", "render"}));

  journal.clear();
  engine.RunFrame(0.02f);  // the routines started in the first frame resume in this one
  EXPECT_EQ(journal, (Journal{"a:step", "physics", "a:update", "routine:frame", "a:late", "render",
                              "routine:end"}));
  journal.clear();
  // Only the routine waiting for a physics step is left, and it resumes after the systems have
  // stepped but before the updates.
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal,
            (Journal{"a:step", "physics", "routine:step", "a:update", "a:late", "render"}));
}

TEST(Lifecycle, PhysicsStepsFollowGameTime) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  engine.ActiveScene().CreateObject("a").AddComponent<Recorder>(&journal, "a");
  auto steps = [&] { return std::count(journal.begin(), journal.end(), "a:step"); };

  // Ten frames of 0.01 s are 0.1 s of game time, and 0.1 / 0.02 gives five steps, so only every
  // second frame takes one.
  engine.RunFrames(10, 0.01f);  // 0.1 s: five steps
  EXPECT_EQ(steps(), 5);
  // One third of a second holds 16.67 steps of 0.02 s: sixteen run and about 0.013 s is carried
  // over.
  engine.RunFrames(1, 1.0f);  // capped at 1/3 s: sixteen more steps and a bit owed
  EXPECT_EQ(steps(), 5 + 16);
  // Each frame now adds exactly one step's length, so the carried remainder never grows into an
  // extra step.
  engine.RunFrames(50, 0.02f);
  EXPECT_EQ(steps(), 5 + 16 + 50);

  // Frozen game time builds up nothing to step through, yet updates still come once a frame.
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  journal.clear();
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(steps(), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 100);
}

TEST(Lifecycle, FirstFrameComesBeforeFirstUpdateForObjectsMadeDuringPlay) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  Scene& scene = engine.ActiveScene();

  // A spawner that clones the template from its update, and once from a physics step.
  class Spawner : public engine::Component {
   public:
    // The flag picks the hook that spawns, since a clone made in a physics step and one made in an
    // update enter the frame at different points.
    Spawner(const SceneObject* prefab, bool fromStep) : prefab_(prefab), fromStep_(fromStep) {}
    void OnUpdate() override {
      if (!fromStep_ && !spawned_) Spawn();
    }
    void OnPhysicsStep() override {
      if (fromStep_ && !spawned_) Spawn();
    }

   private:
    void Spawn() {
      spawned_ = true;
      // The clone goes into the scene of the spawner's own object, so it joins the frame that is
      // currently running.
      Object().GetScene()->Instantiate(*prefab_);
    }
    const SceneObject* prefab_;
    bool fromStep_;
    bool spawned_ = false;
  };

  // Both rounds share one engine and journal, which is why each has to leave an empty scene and a
  // cleared journal behind.
  for (bool fromStep : {false, true}) {
    auto prefab = SceneObject::CreateTemplate("prefab");
    prefab->AddComponent<Recorder>(&journal, "clone");
    EXPECT_TRUE(journal.empty()) << "a template runs no hooks";
    scene.CreateObject("spawner").AddComponent<Spawner>(prefab.get(), fromStep);
    // At 0.05 s a frame holds two or three steps, so a clone spawned in one step may meet another
    // step in the same frame, and its first frame call has to come before that.
    engine.RunFrames(3, 0.05f);  // several physics steps a frame
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], "clone:create");
    EXPECT_EQ(journal[1], "clone:enable");
    EXPECT_EQ(journal[2], "clone:first") << (fromStep ? "spawned in a step" : "spawned in update");
    EXPECT_NE(journal[3], "clone:late") << "nothing runs before the first frame call";
    // Clear the scene for the next round.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).Destroy();
    // The destroyed roots only go when a frame ends, so this empty frame lets them go. The journal
    // is cleared afterwards because the clone notes its own removal.
    engine.RunFrame(0.0f);
    journal.clear();
  }
}

TEST(Lifecycle, ActivationRunsEnableAndDisableAndCreatesOnce) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  Scene& scene = engine.ActiveScene();
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  // The child's own flag stays true, but the inactive parent keeps it inactive in the hierarchy,
  // and the latter decides whether hooks run.
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<Recorder>(&journal, "c");
  EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive hierarchy";
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  // Creation is put off until the first activation and happens once; later switches only bring
  // disable and enable.
  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c:create", "c:enable", "c:disable", "c:enable"}));

  journal.clear();
  auto& recorder = *child.GetComponent<Recorder>();
  recorder.Enabled(false);
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"c:disable"})) << "a disabled component gets no calls";
  recorder.Enabled(true);
  engine.RunFrame(0.02f);
  // No frame had run while the component was enabled, so its first frame call was still due and
  // comes now, ahead of the step and the update.
  EXPECT_EQ(journal, (Journal{"c:disable", "c:enable", "c:first", "c:step", "c:update", "c:late"}));
}

TEST(Lifecycle, DestructionHappensAtTheEndOfTheFrame) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  Scene& scene = engine.ActiveScene();
  SceneObject& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<Recorder>(&journal, "d");
  scene.CreateObject("child", &doomed).AddComponent<Recorder>(&journal, "dc");
  // References to the object and to its component both have to turn false once their target is
  // destroyed, without being reset by hand.
  engine::Ref<SceneObject> ref(doomed);
  engine::Ref<Recorder> recorderRef(doomed.GetComponent<Recorder>());

  class Destroyer : public engine::Component {
   public:
    explicit Destroyer(engine::Ref<SceneObject> target) : target_(std::move(target)) {}
    void OnUpdate() override {
      // Testing the reference first makes the call harmless once the target has gone.
      if (target_) target_->Destroy();
    }
    engine::Ref<SceneObject> target_;
  };
  scene.CreateObject("destroyer").AddComponent<Destroyer>(ref);
  // Adding the recorders already noted their creation and enabling; clearing leaves only the notes
  // of the frame under test.
  journal.clear();
  engine.RunFrame(0.02f);
  // It still took part in the whole frame, then went.
  EXPECT_EQ(journal,
            (Journal{"d:first", "dc:first", "d:step", "dc:step", "d:update", "dc:update", "d:late",
                     "dc:late", "d:disable", "d:destroy", "dc:disable", "dc:destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  // The destroyer is the only root left, since the child went together with its parent.
  EXPECT_EQ(scene.RootCount(), 1u);
}

TEST(Lifecycle, ObjectsDestroyedTogetherAreEachFreedOnce) {
  Engine engine;
  Scene& scene = engine.ActiveScene();
  SceneObject& a = scene.CreateObject("a");
  SceneObject& aChild = scene.CreateObject("a child", &a);
  scene.CreateObject("a other child", &a);
  SceneObject& b = scene.CreateObject("b");
  SceneObject& bChild = scene.CreateObject("b child", &b);
  SceneObject& c = scene.CreateObject("c");
  // References show what has been freed without touching the objects themselves.
  const engine::Ref<SceneObject> refs[] = {aChild, b, bChild, c};
  // A child before its parent, a parent before its child, a sibling, in one frame.
  bChild.Destroy();
  // The child of this object is already waiting to be destroyed, so it is reached twice: by its
  // own request and through its parent.
  b.Destroy();
  c.Destroy();
  aChild.Destroy();
  engine.RunFrame(0.02f);
  for (const auto& ref : refs) EXPECT_FALSE(ref);
  ASSERT_EQ(scene.RootCount(), 1u);
  EXPECT_EQ(&scene.Root(0), &a);
  // Only the requested child leaves the surviving parent; its sibling must stay attached.
  ASSERT_EQ(a.ChildCount(), 1u);
  EXPECT_EQ(a.Child(0).Name(), "a other child");
}

TEST(Lifecycle, ApplicationQuitReachesEveryCreatedComponent) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  engine.ActiveScene().CreateObject("a").AddComponent<Recorder>(&journal, "a");
  engine.RunFrame(0.02f);
  journal.clear();
  // The quit hook runs inside this call, with no further frame needed.
  engine.Quit();
  EXPECT_EQ(journal, (Journal{"a:quit"}));
  EXPECT_TRUE(engine.QuitRequested());
}

TEST(Lifecycle, BuildBatchDefersCreationUntilTheBuilderHasWiredEverything) {
  Engine engine;
  Scene& scene = engine.ActiveScene();

  class NeedsChild : public engine::Component {
   public:
    // True only if creation ran after both the child was attached and the flag was set, so it
    // records how late the hook came.
    void OnCreate() override { sawChild = Object().FindChild("wheel") != nullptr && wired; }
    bool wired = false;
    bool sawChild = false;
  };
  // Declared outside the inner block because the result can only be read after the batch has
  // ended.
  NeedsChild* needs = nullptr;
  {
    // While this object lives, components added to the scene hold back their creation hooks. They
    // run when the block closes, by which time the wheel exists. Without the batch the hook would
    // run inside AddComponent, before the flag is set and the child made.
    Scene::BuildBatch batch(scene);
    SceneObject& bus = scene.CreateObject("bus");
    needs = &bus.AddComponent<NeedsChild>();
    needs->wired = true;
    scene.CreateObject("wheel", &bus);
  }
  EXPECT_TRUE(needs->sawChild);
}
