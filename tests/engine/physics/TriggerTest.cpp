#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using engine::BoxCollider;
using engine::Collider;
using engine::Engine;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

// Writes down every trigger report its object gets, as "<object> enter <other object>".
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(Journal* journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("leave", other); }

 private:
  void Note(const char* what, Collider& other) {
    journal_->push_back(Object().Name() + " " + what + " " + other.Object().Name());
  }
  Journal* journal_;
};

constexpr float kStep = 0.02f;  // one physics step per frame

class TriggerTest : public ::testing::Test {
 protected:
  SceneObject& Sphere(const std::string& name, Vec3 at, float radius, bool trigger) {
    SceneObject& object = engine.ActiveScene().CreateObject(name);
    object.GetTransform().Position(at);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.Radius(radius);
    sphere.IsTrigger(trigger);
    object.AddComponent<ContactLog>(&journal);
    return object;
  }
  SceneObject& Box(const std::string& name, Vec3 at, Vec3 size, bool trigger) {
    SceneObject& object = engine.ActiveScene().CreateObject(name);
    object.GetTransform().Position(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.Size(size);
    box.IsTrigger(trigger);
    object.AddComponent<ContactLog>(&journal);
    return object;
  }
  // The reports of the next frame (one physics step), then forgets them.
  Journal Step() {
    journal.clear();
    engine.RunFrame(kStep);
    Journal step = journal;
    journal.clear();
    return step;
  }

  Journal journal;  // outlives the engine, whose teardown may still report
  Engine engine;
  PhysicsWorld physics{engine};
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenLeave) {
  Box("bay", Vec3(0, 0, 0), Vec3(4, 2, 4), true);
  SceneObject& bus = Sphere("bus", Vec3(-5, 0, 0), 0.5f, false);

  // The bus crosses the bay at 1 unit a step: outside, inside for several steps, outside.
  std::vector<Journal> steps;
  for (int i = 0; i < 10; ++i) {
    bus.GetTransform().Position(Vec3(-5.0f + static_cast<float>(i), 0, 0));
    steps.push_back(Step());
  }
  // Centres -5..4; the sphere first touches the bay (half width 2) at x = -2.5, so at -2.
  const Journal none;
  const Journal enter{"bay enter bus", "bus enter bay"};
  const Journal stay{"bay stay bus", "bus stay bay"};
  const Journal leave{"bay leave bus", "bus leave bay"};
  const std::vector<Journal> expected{none, none, none, enter, stay, stay, stay, stay, leave, none};
  EXPECT_EQ(steps, expected);
}

TEST_F(TriggerTest, RestingCollidersReportToEachOtherEveryStep) {
  // Road nodes lie still; a platform's node sphere is switched on among them later.
  Sphere("node", Vec3(0, 0, 0), 0.5f, true);
  Sphere("far node", Vec3(50, 0, 0), 0.5f, true);
  SceneObject& platform = Sphere("platform", Vec3(3, 0, 0), 3.0f, true);
  platform.SetActive(false);
  EXPECT_EQ(Step(), Journal{});

  platform.SetActive(true);
  EXPECT_EQ(Step(), (Journal{"node enter platform", "platform enter node"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Step(), (Journal{"node stay platform", "platform stay node"})) << "step " << i;
  }
}

TEST_F(TriggerTest, SolidsAloneDoNotReport) {
  Box("wall", Vec3(0, 0, 0), Vec3(2, 2, 2), false);
  SceneObject& bus = Sphere("bus", Vec3(0.5f, 0, 0), 0.5f, false);
  EXPECT_EQ(Step(), Journal{});
  // Made a trigger at run time, it starts reporting; made solid again, it stops at once.
  bus.GetComponent<SphereCollider>()->IsTrigger(true);
  EXPECT_EQ(Step(), (Journal{"wall enter bus", "bus enter wall"}));
  EXPECT_EQ(Step(), (Journal{"wall stay bus", "bus stay wall"}));
  bus.GetComponent<SphereCollider>()->IsTrigger(false);
  EXPECT_EQ(Step(), (Journal{"wall leave bus", "bus leave wall"}));
  EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, AQuietSolidStaysOutOfTheReportsAndStillMovesWithItsObject) {
  SceneObject& wall = Box("wall", Vec3(0, 0, 0), Vec3(2, 2, 2), false);
  wall.GetComponent<BoxCollider>()->ReportsOverlaps(false);
  Sphere("sensor", Vec3(0.5f, 0, 0), 0.5f, true);
  EXPECT_EQ(Step(), Journal{});
  // Heard again once it reports; moved away while quiet, it blocks where it now is.
  wall.GetComponent<BoxCollider>()->ReportsOverlaps(true);
  EXPECT_EQ(Step(), (Journal{"wall enter sensor", "sensor enter wall"}));
  wall.GetComponent<BoxCollider>()->ReportsOverlaps(false);
  EXPECT_EQ(Step(), (Journal{"wall leave sensor", "sensor leave wall"}));
  EXPECT_EQ(Step(), Journal{});
  wall.GetTransform().Position(Vec3(20, 0, 0));
  Step();
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 20.0f, hit));
  EXPECT_EQ(&hit.collider->Object(), &wall);
  EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, hit));
}

TEST_F(TriggerTest, ColliderTurnedOffLeavesWithoutReport) {
  struct Case {
    const char* how;
    void (*turnOff)(SceneObject&);
    void (*turnOn)(SceneObject&);
  };
  const Case cases[] = {
      {"disabled", [](SceneObject& o) { o.GetComponent<SphereCollider>()->Enabled(false); },
       [](SceneObject& o) { o.GetComponent<SphereCollider>()->Enabled(true); }},
      {"deactivated", [](SceneObject& o) { o.SetActive(false); },
       [](SceneObject& o) { o.SetActive(true); }},
  };
  Box("bay", Vec3(0, 0, 0), Vec3(4, 2, 4), true);
  for (const Case& c : cases) {
    SceneObject& passenger = Sphere("passenger", Vec3(0, 0, 0), 0.3f, false);
    EXPECT_EQ(Step(), (Journal{"bay enter passenger", "passenger enter bay"})) << c.how;
    c.turnOff(passenger);
    EXPECT_EQ(Step(), Journal{}) << c.how << ": no leave report";
    c.turnOn(passenger);
    EXPECT_EQ(Step(), (Journal{"bay enter passenger", "passenger enter bay"})) << c.how;
    passenger.Destroy();  // gone at the end of this frame, after its physics step
    EXPECT_EQ(Step(), (Journal{"bay stay passenger", "passenger stay bay"})) << c.how;
    EXPECT_EQ(Step(), Journal{}) << "destroyed after " << c.how << ": no leave report";
  }
}

TEST_F(TriggerTest, BodysObjectHearsItsCollidersContacts) {
  // A bus: the body on the root, a solid hull and a door trigger on children.
  SceneObject& bus = engine.ActiveScene().CreateObject("bus");
  auto& body = bus.AddComponent<Rigidbody>();
  body.IsKinematic(true);
  bus.AddComponent<ContactLog>(&journal);
  SceneObject& hull = bus.CreateChild("hull");
  hull.AddComponent<BoxCollider>().Size(Vec3(2, 3, 10));
  SceneObject& door = bus.CreateChild("door");
  door.GetTransform().LocalPosition(Vec3(1.5f, 0, 3));
  auto& doorVolume = door.AddComponent<BoxCollider>();
  doorVolume.Size(Vec3(1, 2, 1));
  doorVolume.IsTrigger(true);
  door.AddComponent<ContactLog>(&journal);
  bus.GetTransform().Position(Vec3(0, 0, 100));
  EXPECT_EQ(Step(), Journal{}) << "its own colliders never meet";
  EXPECT_EQ(hull.GetComponent<BoxCollider>()->AttachedRigidbody(), &body);

  Sphere("passenger", Vec3(2.3f, 0, 103), 0.3f, false);  // touches the door, not the hull
  EXPECT_EQ(Step(),
            (Journal{"door enter passenger", "bus enter passenger", "passenger enter door"}));

  // Driving up to a platform's bay: the hull enters it, and the bus hears of it.
  SceneObject& bay = Box("bay", Vec3(0, 0, 60), Vec3(4, 4, 4), true);
  bus.GetTransform().Position(Vec3(0, 0, 60));
  const Journal step = Step();
  EXPECT_NE(std::find(step.begin(), step.end(), "bus enter bay"), step.end());
  EXPECT_NE(std::find(step.begin(), step.end(), "bay enter hull"), step.end());
  (void)bay;
}

TEST_F(TriggerTest, CollidersFollowTheirObjectsScale) {
  SceneObject& sensor = Sphere("sensor", Vec3(0, 0, 0), 1.0f, true);
  Sphere("node", Vec3(3, 0, 0), 0.5f, false);
  EXPECT_EQ(Step(), Journal{});
  sensor.GetTransform().LocalScale(Vec3(3.0f));  // radius 3 reaches the node
  EXPECT_EQ(Step(), (Journal{"sensor enter node", "node enter sensor"}));
}

TEST_F(TriggerTest, ReportsAreSafeWhenTheyTurnCollidersOff) {
  // A sensor that switches itself off on its first contact, as a platform's node sphere does.
  class OneShot : public engine::Component {
   public:
    void OnTriggerEnter(Collider&) override {
      ++contacts;
      GetComponent<SphereCollider>()->Enabled(false);
    }
    int contacts = 0;
  };
  SceneObject& sensor = engine.ActiveScene().CreateObject("sensor");
  sensor.AddComponent<SphereCollider>().IsTrigger(true);
  auto& oneShot = sensor.AddComponent<OneShot>();
  for (int i = 0; i < 3; ++i)
    Sphere("node " + std::to_string(i), Vec3(0.1f * static_cast<float>(i), 0, 0), 0.5f, true);
  Step();
  EXPECT_EQ(oneShot.contacts, 1) << "no reports after it turned itself off";
}

TEST(PhysicsWorldLifetime, WorldGoingFirstLeavesItsCollidersBehindSafely) {
  Engine engine;
  auto world = std::make_unique<PhysicsWorld>(engine);
  SceneObject& a = engine.ActiveScene().CreateObject("a");
  a.AddComponent<SphereCollider>().IsTrigger(true);
  a.AddComponent<Rigidbody>();
  engine.RunFrame(kStep);
  EXPECT_EQ(world->ColliderCount(), 1u);
  world.reset();
  EXPECT_EQ(a.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
  engine.RunFrame(kStep);
  a.SetActive(false);  // would reach a world that is gone, were it still registered
  a.Destroy();
  engine.RunFrame(kStep);
}

}  // namespace
