/*
 * Checks how templates are cloned into a scene, how objects and components are found, and how one
 * scene replaces another. The cloning tests build an object tree as a template, instantiate it
 * into the active scene and compare the copy's references, state and hook calls with the original.
 * The loading tests share a fixture whose two registered scenes write to one journal. A load
 * request only takes effect when a frame runs, so those tests run a frame before they look at the
 * active scene.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Engine;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using engine::Transform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Its single number is state that a clone has to carry over.
class Door : public engine::Component {
 public:
  int opened = 0;
};

// A bus-like template: a cabin that refers to its own doors and wheel, and to a depot
// outside the template.
class Cabin : public engine::Component {
 public:
  std::vector<Ref<Door>> doors;
  Ref<Transform> wheel;
  Ref<SceneObject> self;
  Ref<SceneObject> depot;
};

}  // namespace

TEST(Cloning, RefsIntoTheTemplatePointIntoTheCloneAndOthersStay) {
  Engine engine;
  Scene& scene = engine.ActiveScene();
  SceneObject& depot = scene.CreateObject("depot");

  auto bus = SceneObject::CreateTemplate("bus");
  Cabin& cabin = bus->AddComponent<Cabin>();
  SceneObject& left = bus->CreateChild("left door");
  SceneObject& right = bus->CreateChild("right door");
  SceneObject& wheel = bus->CreateChild("chassis").CreateChild("wheel");
  // The references lead to components on children, to a transform two levels down and to the root
  // object itself, so remapping has to work for each kind and inside a vector as well.
  cabin.doors = {&left.AddComponent<Door>(), &right.AddComponent<Door>()};
  cabin.wheel = &wheel.GetTransform();
  cabin.self = bus.get();
  cabin.depot = &depot;
  wheel.GetTransform().LocalPosition({1, 0, 2});

  // The wheel's world position follows from this placement: the bus at (10, 0, 0) without rotation
  // plus the wheel's local (1, 0, 2) gives (11, 0, 2).
  SceneObject& copy = scene.Instantiate(*bus, {10, 0, 0}, engine::IdentityRotation());
  Cabin& copied = *copy.GetComponent<Cabin>();
  EXPECT_EQ(copy.Name(), "bus(Clone)");
  ASSERT_EQ(copied.doors.size(), 2u);
  EXPECT_EQ(copied.doors[0].Get(), copy.FindChild("left door")->GetComponent<Door>());
  EXPECT_EQ(copied.doors[1].Get(), copy.FindChild("right door")->GetComponent<Door>());
  // A path with a slash steps down through the children, here from the copy to its chassis and
  // then to the wheel.
  EXPECT_EQ(copied.wheel.Get(), &copy.FindChild("chassis/wheel")->GetTransform());
  EXPECT_EQ(copied.self.Get(), &copy);
  EXPECT_EQ(copied.depot.Get(), &depot) << "a reference out of the template stays";
  EXPECT_EQ(copied.wheel->Position(), engine::Vec3(11, 0, 2));
  // The template is untouched and still refers to itself.
  EXPECT_EQ(cabin.doors[0].Get(), left.GetComponent<Door>());
  EXPECT_TRUE(bus->IsTemplate());
  EXPECT_FALSE(copy.IsTemplate());
}

TEST(Cloning, CloneKeepsActiveStateAndRunsHooksParentsFirst) {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  Scene& scene = engine.ActiveScene();
  auto prefab = SceneObject::CreateTemplate("p");
  prefab->AddComponent<Recorder>(&journal, "root");
  prefab->CreateChild("child").AddComponent<Recorder>(&journal, "child");
  prefab->CreateChild("off").AddComponent<Recorder>(&journal, "off");
  // Switched off on the template, so the copy of this child starts inactive and its recorder notes
  // nothing, not even its creation.
  prefab->FindChild("off")->SetActive(false);

  scene.Instantiate(*prefab);
  EXPECT_EQ(journal, (Journal{"root:create", "root:enable", "child:create", "child:enable"}));

  // With the root inactive the whole clone stays silent until it is activated. Even then the child
  // "off" adds no notes, because its own flag is still false.
  prefab->SetActive(false);
  journal.clear();
  SceneObject& inactive = scene.Instantiate(*prefab);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(inactive.ActiveSelf());
  inactive.SetActive(true);
  EXPECT_EQ(journal, (Journal{"root:create", "root:enable", "child:create", "child:enable"}));
}

TEST(Cloning, ComponentCloneReturnsTheCopysCounterpart) {
  Engine engine;
  auto prefab = SceneObject::CreateTemplate("p");
  prefab->AddComponent<Cabin>();
  Door& door = prefab->AddComponent<Door>();
  door.opened = 7;
  // Instantiating a component copies the object that owns it and hands back the matching component
  // of the copy. The door was added after the cabin, so it has index 1 in the template and must
  // have index 1 in the copy too.
  Door& copy = engine.ActiveScene().Instantiate(door);
  EXPECT_NE(&copy, &door);
  EXPECT_EQ(copy.opened, 7);
  EXPECT_EQ(&copy.Object().ComponentAt(1), &copy);
}

TEST(Finding, ByTypeOnObjectParentsChildrenAndScene) {
  Engine engine;
  Scene& scene = engine.ActiveScene();
  SceneObject& bus = scene.CreateObject("bus");
  Cabin& cabin = bus.AddComponent<Cabin>();
  SceneObject& door = scene.CreateObject("door", &bus);
  Door& d1 = door.AddComponent<Door>();
  SceneObject& hidden = scene.CreateObject("hidden", &bus);
  Door& d2 = hidden.AddComponent<Door>();
  // From here the second door counts only in searches that pass true to include inactive objects.
  hidden.SetActive(false);

  EXPECT_EQ(door.GetComponentInParent<Cabin>(), &cabin);
  EXPECT_EQ(bus.GetComponentInChildren<Door>(), &d1);
  EXPECT_EQ(bus.GetComponentsInChildren<Door>(), (std::vector<Door*>{&d1}));
  EXPECT_EQ(bus.GetComponentsInChildren<Door>(true), (std::vector<Door*>{&d1, &d2}));
  EXPECT_EQ(scene.FindObjectsOfType<Door>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Door>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Cabin>(), &cabin);
  // A plain lookup stays on the component's own object; the cabin sits on the parent, which only
  // the InParent variant reaches.
  EXPECT_EQ(d1.GetComponent<Cabin>(), nullptr);
  EXPECT_EQ(scene.Find("door"), &door);
  EXPECT_EQ(scene.Find("hidden"), nullptr);
}

namespace {

// Registers two scenes by index and name, each with a callback that fills it. Both callbacks add a
// recorder on the fixture's journal, so the notes show when a scene's objects come and go.
struct SceneFixture : ::testing::Test {
  Journal journal;  // outlives the engine, whose last hooks still write to it
  Engine engine;
  void SetUp() override {
    // The callback runs when the scene is loaded, not when it is registered, so the journal stays
    // empty until a test loads something.
    engine.RegisterScene(0, "start", [this](Scene& scene) {
      scene.CreateObject("start object").AddComponent<Recorder>(&journal, "start");
    });
    engine.RegisterScene(1, "2. MainMenu", [this](Scene& scene) {
      scene.CreateObject("menu object").AddComponent<Recorder>(&journal, "menu");
    });
  }
  bool Has(const char* note) const {
    return std::find(journal.begin(), journal.end(), note) != journal.end();
  }
};

}  // namespace

using SceneLoading = SceneFixture;

TEST_F(SceneLoading, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  engine.LoadScene(0);
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.ActiveScene().Name(), "start");
  EXPECT_TRUE(Has("start:create"));

  class Loader : public engine::Component {
   public:
    void OnUpdate() override {
      // Asks during an update, in the middle of the frame, so the test can tell whether the rest
      // of that frame still runs in the old scene.
      if (!asked) GetEngine().LoadScene("2. MainMenu");
      asked = true;
      updatedAfterAsking = asked;
    }
    bool asked = false;
    bool updatedAfterAsking = false;
  };
  auto& survivor = engine.ActiveScene().CreateObject("ads");
  // Marks the object to be carried into the next scene, where it must still be found by name and
  // must not have noted its destruction.
  survivor.KeepAcrossLoads();
  survivor.AddComponent<Recorder>(&journal, "kept");
  engine.ActiveScene().CreateObject("loader").AddComponent<Loader>();
  // Drops the notes from setting up, so what remains comes from the single frame in which the load
  // is asked for and carried out.
  journal.clear();
  engine.RunFrame(0.02f);  // the loader's first update asks; the scene changes after late
  EXPECT_EQ(engine.ActiveScene().Name(), "2. MainMenu");
  EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);
  const auto late = std::find(journal.begin(), journal.end(), "start:late");
  const auto gone = std::find(journal.begin(), journal.end(), "start:destroy");
  ASSERT_NE(late, journal.end());
  // The iterators point into the same journal, so the smaller one is the earlier note: the old
  // scene finishes its late updates before it is torn down.
  EXPECT_LT(late, gone);
  EXPECT_TRUE(Has("menu:create"));
  EXPECT_FALSE(Has("kept:destroy"));
  EXPECT_NE(engine.ActiveScene().Find("ads"), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("start object"), nullptr);
}

TEST_F(SceneLoading, UnknownScenesAreLoggedAndIgnored) {
  engine.LoadScene(0);
  engine.RunFrame(0.02f);
  // One request by a name and one by an index that were not registered; the async form answers the
  // same case with a null handle.
  engine.LoadScene("main");
  engine.LoadScene(7);
  EXPECT_EQ(engine.LoadSceneAsync("GamePlay"), nullptr);
  // A load takes effect in a frame, so only after this one is it certain that none of the requests
  // was still waiting.
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.ActiveScene().Name(), "start");
  EXPECT_TRUE(engine::Console::Contains("scene 'main' is not in the scene list"));
}

TEST_F(SceneLoading, AsyncLoadHeldBackStandsAtNineTenths) {
  engine.LoadScene(0);
  engine.RunFrame(0.02f);
  auto load = engine.LoadSceneAsync("2. MainMenu");
  ASSERT_NE(load, nullptr);
  // Holding activation back lets the load get ready but not swap the scenes, which keeps progress
  // at 0.9 and the load not done.
  load->AllowSceneActivation(false);
  EXPECT_LT(load->Progress(), 0.9f);
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "ready within the first frame after it starts";
  // Thirty more frames show that 0.9 is a stop that holds, not a value passed on the way.
  engine.RunFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine.ActiveScene().Name(), "start") << "the old scene stays live meanwhile";

  load->AllowSceneActivation(true);
  // The load was already prepared, so a single frame after the release is enough to switch scenes
  // and report 1.
  engine.RunFrame(0.02f);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(engine.ActiveScene().Name(), "2. MainMenu");
}
