// A platform hears the bus through its bay and kerb-side sensors and finds the road node
// nearest to itself through its node sphere.

#include <string>
#include <vector>

#include "StopsScene.h"

namespace stops_test {
namespace {

using PlatformTest = StopsScene;

TEST_F(PlatformTest, BusInTheBayArrivesEveryStepOnceItsSideIsKnownAndLeavesOnce) {
  struct Case {
    const char* name;
    PlateFormOnDirection kerb;
    bool markers;
    PlateFormOnDirection side;  // what the platform records while the bus stands
  };
  const Case cases[] = {
      {"kerb on the right", PlateFormOnDirection::Right, true, PlateFormOnDirection::Right},
      {"kerb on the left", PlateFormOnDirection::Left, true, PlateFormOnDirection::Left},
      {"bus without side markers", PlateFormOnDirection::Right, false, PlateFormOnDirection::None},
  };
  float offset = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a road of its own, far from the others.
    offset += 100.0f;
    Platform platform = MakePlatform(Vec3(offset, 0, 0), {.kerbSide = c.kerb});
    Bus bus = MakeBus(Vec3(offset, 0, -40), {.sideMarkers = c.markers});
    // A log for each case starts its counts at 0. It lives only for this pass of the loop while
    // the platform stays in the scene, which is why the callback is cleared at the end.
    DirectorLog log;
    platform.plateForm->plateFormCallback = &log;
    // The platform resets itself in its first frame, so that frame is run while the bus is still
    // 40 short of the bay and nothing has been recorded.
    Run(1);

    // In from the south, half a metre a step, to a standstill in the middle of the bay.
    for (float z = -40.0f; z <= 0.0f; z += 0.5f) {
      bus.MoveTo(Vec3(offset, 0, z));
      Run(1);
    }
    EXPECT_EQ(platform.plateForm->VehicalOnDirection(), c.side);
    const int before = log.arrived;
    Run(10);
    // An arrival needs both the bus in the bay and a known side: the bus without markers stands
    // there for the same ten steps and is not reported.
    EXPECT_EQ(log.arrived - before, c.side == PlateFormOnDirection::None ? 0 : 10)
        << "one arrival per physics step while it stands with a known side";
    EXPECT_EQ(log.left, 0);

    // Out to the north.
    for (float z = 0.0f; z <= 40.0f; z += 0.5f) {
      bus.MoveTo(Vec3(offset, 0, z));
      Run(1);
    }
    const int afterLeaving = log.arrived;
    Run(5);
    EXPECT_EQ(log.arrived, afterLeaving);
    // Leaving does not depend on the side: the bus without markers is reported once as well,
    // though it never counted as arrived.
    EXPECT_EQ(log.left, 1) << "one leave report for the bus's own collider";
    EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);
    platform.plateForm->plateFormCallback = nullptr;
  }
}

TEST_F(PlatformTest, ArrivalWaitsForTheSideAndStopsWithIt) {
  Platform platform = MakePlatform(Vec3(0));
  Bus bus = MakeBus(Vec3(0, 0, 0));
  platform.plateForm->plateFormCallback = &director;
  // The bus stands in the bay, its right marker lifted clear of the kerb sensor.
  bus.rightMarker->GetTransform().LocalPosition(Vec3(1.2f, 10, 0));
  Run(5);
  EXPECT_EQ(director.arrived, 0);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);

  // Lowered into the sensor: the side is known after the marker's first stay report.
  bus.rightMarker->GetTransform().LocalPosition(Vec3(1.2f, 1, 0));
  // Of the three steps, the first reports the marker entering and the second reports it staying,
  // which sets the side. Whether that second step already brings an arrival depends on which
  // sensor reports first, so one or two arrivals are right.
  Run(3);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::Right);
  EXPECT_GE(director.arrived, 1);
  EXPECT_LE(director.arrived, 2);

  // Lifted again: the marker leaves, the side is lost and the arrivals stop.
  bus.rightMarker->GetTransform().LocalPosition(Vec3(1.2f, 10, 0));
  Run(1);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);
  // Counted after the step in which the marker leaves, since the bay may still report an arrival
  // in that step before the kerb sensor clears the side.
  const int arrived = director.arrived;
  Run(5);
  EXPECT_EQ(director.arrived, arrived);
  EXPECT_EQ(director.left, 0) << "the bus itself never left the bay";
}

TEST_F(PlatformTest, WithBothMarkersInsideALeavingMarkerClearsTheSideForOneStepAtMost) {
  Platform platform = MakePlatform(Vec3(0));
  // A kerb sensor wide enough to hold both flanks.
  platform.kerbObject->GetTransform().LocalPosition(Vec3(0));
  // Four wide and centred on the platform, the sensor spans x -2 to 2 and so holds the markers at
  // -1.2 and 1.2 together.
  Need(platform.kerbObject->GetComponent<BoxCollider>()).Size(Vec3(4, 2, 12));
  Bus bus = MakeBus(Vec3(0));
  Run(3);
  const PlateFormOnDirection both = platform.plateForm->VehicalOnDirection();
  EXPECT_TRUE(both == PlateFormOnDirection::Left || both == PlateFormOnDirection::Right)
      << "the marker reported last in the step wins";

  bus.leftMarker->GetTransform().LocalPosition(Vec3(-1.2f, 10, 0));
  Run(1);
  // The result depends on the order of reports within the step. If the right marker's stay comes
  // after the left one's leave, the side is Right again at once; if it comes before, the leave has
  // the last word and the side is None.
  const PlateFormOnDirection onLeave = platform.plateForm->VehicalOnDirection();
  EXPECT_TRUE(onLeave == PlateFormOnDirection::None || onLeave == PlateFormOnDirection::Right);
  Run(1);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::Right)
      << "the marker still inside sets the side again on the next step";
}

TEST_F(PlatformTest, CollidersOfOtherThingsAreIgnored) {
  Platform platform = MakePlatform(Vec3(0));
  platform.plateForm->plateFormCallback = &director;
  Run(1);
  // A passenger walks through the bay and the kerb sensor; a bare box carrying nothing sits in
  // both.
  SceneObject& stray = World().CreateObject("Crate");
  stray.AddComponent<BoxCollider>().Size(Vec3(3, 1, 1));
  SceneObject& walker = World().Instantiate(PassengerTemplate("Walker"));
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    walker.GetTransform().Position(Vec3(x, 0, 2));
    Run(1);
  }
  // Taken 30 away so that its leaving is reported too; neither that nor the crate still standing
  // there may count as a bus.
  walker.GetTransform().Position(Vec3(30, 0, 0));
  Run(2);
  EXPECT_EQ(director.arrived, 0);
  EXPECT_EQ(director.left, 0);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);

  // Nor do they change a side already known.
  MakeBus(Vec3(0));
  Run(2);
  ASSERT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::Right);
  // Both strangers now leave while the bus stays: the crate by being destroyed, the walker by
  // stepping into the kerb sensor at x 1.4 and out again. A platform that cleared its side on any
  // leave report would lose Right here.
  stray.Destroy();
  walker.GetTransform().Position(Vec3(1.4f, 0, 2));
  Run(2);
  walker.GetTransform().Position(Vec3(30, 0, 0));
  Run(1);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::Right);
}

// Stands in for a platform: writes down what a sensor hands it.
struct SensorLog : VehcialPlateFormTrigger::PlateFormTrigger,
                   VehicalDirectionSenser::VehicalDirectionTrigger {
  void OnPlateformTriggerEnter(Collider& other) override { Note("bay enter", other); }
  void OnPlateformTriggerStay(Collider& other) override { Note("bay stay", other); }
  void OnPlateformTriggerExit(Collider& other) override { Note("bay leave", other); }
  void OnDirectionTriggerEnter(Collider& other) override { Note("kerb enter", other); }
  void OnDirectionTriggerStay(Collider& other) override { Note("kerb stay", other); }
  void OnDirectionTriggerExit(Collider& other) override { Note("kerb leave", other); }
  // Builds one line from the kind of report and the name of the collider's object, such as "bay
  // enter Bus". The tests compare these lines word for word, so the wording and the single space
  // matter.
  void Note(const char* what, Collider& other) {
    lines.push_back(std::string(what) + " " + other.Object().Name());
  }
  std::vector<std::string> lines;
};

TEST_F(PlatformTest, SensorsForwardToTheirCurrentListener) {
  Platform platform = MakePlatform(Vec3(0));
  platform.plateForm->plateFormCallback = &director;
  EXPECT_EQ(platform.bay->CharacterListener(), platform.plateForm) << "its platform, on creation";
  EXPECT_EQ(platform.kerb->VehicalDirectionListener(), platform.plateForm);

  SensorLog sensors;
  // The listeners are swapped before the bus exists, so no report of it can reach the platform
  // first.
  platform.bay->CharacterListener(&sensors);
  platform.kerb->VehicalDirectionListener(&sensors);
  Bus bus = MakeBus(Vec3(0, 0, 0));
  // The first step reports the bus entering and the second reports it staying; moving it 60 away
  // and stepping once more adds the leave. That is why each line is expected exactly once.
  Run(2);
  bus.MoveTo(Vec3(0, 0, 60));
  Run(1);

  auto count = [&sensors](const std::string& line) {
    int n = 0;
    // Whole lines are compared, so what a sensor reports of other colliders does not change the
    // count.
    for (const auto& l : sensors.lines) n += l == line ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("bay enter Bus"), 1);
  EXPECT_EQ(count("bay stay Bus"), 1);
  EXPECT_EQ(count("bay leave Bus"), 1);
  EXPECT_EQ(count("kerb enter Right Marker"), 1);
  EXPECT_EQ(count("kerb stay Right Marker"), 1);
  EXPECT_EQ(count("kerb leave Right Marker"), 1);
  EXPECT_EQ(director.arrived + director.left, 0) << "the platform no longer hears its sensors";
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);
}

TEST_F(PlatformTest, SensorWithoutPlatformDropsItsReports) {
  SceneObject& orphan = World().CreateObject("Orphan Bay");
  TriggerBox(orphan, Vec3(0, 1.5f, 0), Vec3(3, 3, 14));
  auto& bay = orphan.AddComponent<VehcialPlateFormTrigger>();
  SceneObject& kerb = World().CreateObject("Orphan Kerb");
  TriggerBox(kerb, Vec3(1.4f, 1, 0), Vec3(0.6f, 2, 12));
  auto& side = kerb.AddComponent<VehicalDirectionSenser>();
  MakeBus(Vec3(0));
  // Neither sensor belongs to a platform, so neither has a listener. These steps bring the bus
  // into both and make them report with nobody to tell, which must pass without a crash.
  Run(3);
  EXPECT_EQ(bay.CharacterListener(), nullptr);
  EXPECT_EQ(side.VehicalDirectionListener(), nullptr);
}

class NodeSphereTest : public StopsScene {
 protected:
  // The nodes lie 8, 3 and 6 from the platform, within the sphere, and 30 from it, outside. The
  // frame at the end switches the sphere off, so a test that wants its reports has to enable it.
  void SetUp() override {
    platform = MakePlatform(Vec3(0));
    platform.plateForm->plateFormCallback = &director;
    far = &Node("1", Vec3(0, 0, 8));
    nearest = &Node("2", Vec3(-3, 0, 0));
    middle = &Node("3", Vec3(0, 0, -6));
    outside = &Node("4", Vec3(0, 0, 30));
    // Something in the sphere that is no road node.
    World().CreateObject("Lamp Post").AddComponent<BoxCollider>().Center(Vec3(2, 0, 2));
    Run(1);
  }
  SphereCollider& Sphere() const { return Need(platform.nodeSphere->StandPathCollider()); }

  Platform platform;
  GraphNode* far = nullptr;
  GraphNode* nearest = nullptr;
  GraphNode* middle = nullptr;
  GraphNode* outside = nullptr;
};

TEST_F(NodeSphereTest, SelectedPlatformReportsTheNearestNodeOnTheSecondStepThenSwitchesOff) {
  EXPECT_FALSE(Sphere().Enabled()) << "off from the platform's first frame";
  EXPECT_EQ(platform.nodeSphere->PathListener(), platform.plateForm);

  // Not a target: the sphere's reports store nothing and report nothing.
  Sphere().Enabled(true);
  Run(3);
  EXPECT_TRUE(platform.plateForm->_collidingStates.empty());
  EXPECT_TRUE(director.nodes.empty());

  Sphere().Enabled(false);
  Run(1);
  // Selected before the sphere goes on, because reports that come while the platform is no target
  // are dropped and store no name.
  platform.plateForm->IsLocationSelectedForTarget(true);
  Sphere().Enabled(true);  // as the director does when it makes the platform a target
  Run(1);
  // The three are the nodes within reach; the one at 30 and the lamp post are left out.
  EXPECT_EQ(platform.plateForm->_collidingStates.size(), 3u) << "first step: all stored";
  EXPECT_TRUE(director.nodes.empty());
  // All three names are known by now, so this step leads to a choice. Three nodes are still in the
  // sphere, yet the director must hear of one only.
  Run(1);
  ASSERT_EQ(director.nodes.size(), 1u) << "second step: the nearest, once";
  EXPECT_EQ(director.nodes[0], nearest);
  EXPECT_FALSE(Sphere().Enabled());
  Run(3);
  EXPECT_EQ(director.nodes.size(), 1u);

  // A target again: it knows every name already and reports on the first step, choosing
  // among all it ever stored, wherever those nodes now are.
  nearest->Object().GetTransform().Position(Vec3(0, 0, 50));
  middle->Object().GetTransform().Position(Vec3(0, 0, -9));
  far->Object().GetTransform().Position(Vec3(1, 0, 1));
  platform.plateForm->IsLocationSelectedForTarget(true);
  Sphere().Enabled(true);
  Run(1);
  ASSERT_EQ(director.nodes.size(), 2u);
  EXPECT_EQ(director.nodes[1], far);
  EXPECT_FALSE(Sphere().Enabled());
}

TEST_F(NodeSphereTest, AlikeNamedNodesShareTheEntryOfTheFirstStored) {
  platform.plateForm->IsLocationSelectedForTarget(true);
  GraphNode& sameNameNearer = Node("1", Vec3(1, 0, 0));
  BusPlateForm& plateForm = *platform.plateForm;
  // Called directly while the sphere is off, so that the test decides which node is reported and
  // in what order.
  plateForm.OnPathNodeTriggered(far);
  EXPECT_TRUE(director.nodes.empty()) << "a new name is only stored";
  // This node is 1 away and the stored one 8, but the entry belongs to the name and its first
  // holder keeps it. The call starts a choice among stored nodes, in which the nearer node takes
  // no part.
  plateForm.OnPathNodeTriggered(&sameNameNearer);
  ASSERT_EQ(director.nodes.size(), 1u) << "the name is known: the nearest is chosen";
  EXPECT_EQ(director.nodes[0], far) << "only the first stored of the alike names can be chosen";
  ASSERT_EQ(plateForm._collidingStates.size(), 1u);

  // Once the stored node is gone, its name takes the next node reported under it.
  far->Object().Destroy();
  // The frame completes the destruction before the name is used again.
  Run(1);
  // With its node gone the name counts as new, so this call only refills the entry; the same call
  // repeated then reports the node.
  plateForm.OnPathNodeTriggered(&sameNameNearer);
  EXPECT_EQ(director.nodes.size(), 1u);
  plateForm.OnPathNodeTriggered(&sameNameNearer);
  ASSERT_EQ(director.nodes.size(), 2u);
  EXPECT_EQ(director.nodes[1], &sameNameNearer);
  EXPECT_EQ(plateForm._collidingStates.size(), 1u);
  // A null node is dropped, even though a stored node is there to be chosen.
  plateForm.OnPathNodeTriggered(nullptr);
  EXPECT_EQ(director.nodes.size(), 2u);
}

TEST_F(NodeSphereTest, SelectedWithoutCallbackItLogsAndKeepsLookingUntilOneIsInstalled) {
  platform.plateForm->plateFormCallback = nullptr;
  platform.plateForm->IsLocationSelectedForTarget(true);
  // Emptied so that the message looked for below can only come from the steps that follow.
  Console::Clear();
  Sphere().Enabled(true);
  Run(5);
  EXPECT_TRUE(Console::Contains("has no callback"));
  EXPECT_TRUE(Sphere().Enabled());

  platform.plateForm->plateFormCallback = &director;
  // The names were stored during the five steps without a callback, so the first step with one
  // reports at once instead of only storing.
  Run(1);
  ASSERT_EQ(director.nodes.size(), 1u);
  EXPECT_EQ(director.nodes[0], nearest);
  EXPECT_FALSE(Sphere().Enabled());
}

TEST_F(PlatformTest, IndicatorFollowsSelectionAndEnablingResetsTheRoles) {
  Platform platform = MakePlatform(Vec3(0));
  Run(1);
  BusPlateForm& plateForm = *platform.plateForm;
  EXPECT_FALSE(platform.indicator->ActiveSelf()) << "hidden from the first frame";
  plateForm.IsLocationSelectedForTarget(true);
  EXPECT_TRUE(platform.indicator->ActiveSelf());
  plateForm.IsLocationSelectedForTarget(false);
  EXPECT_FALSE(platform.indicator->ActiveSelf());

  plateForm.ServiceType(PlateformLocationType::Drop);
  plateForm.HoldStatus(PlateformStatus::Holded);
  // Switched on directly, without selecting the platform, so that enabling it again has a lit
  // indicator to put out.
  plateForm.SetVehicalIndecatorState(true);
  platform.root->SetActive(false);
  platform.root->SetActive(true);
  EXPECT_EQ(plateForm.ServiceType(), PlateformLocationType::None);
  EXPECT_EQ(plateForm.HoldStatus(), PlateformStatus::None);
  // The root is active again by now, so a hidden indicator is the work of the reset and not of a
  // disabled parent.
  EXPECT_FALSE(platform.indicator->ActiveSelf());

  // Without an indicator the selection still works.
  plateForm.SetVehicalStopIndecator(nullptr);
  plateForm.IsLocationSelectedForTarget(true);
  EXPECT_TRUE(plateForm.IsLocationSelectedForTarget());
}

TEST_F(PlatformTest, FirstFrameResetsRolesGivenBeforeIt) {
  Platform platform = MakePlatform(Vec3(0));
  platform.plateForm->ServiceType(PlateformLocationType::Pickup);
  platform.plateForm->IsLocationSelectedForTarget(true);
  // This frame wipes the role given above and hides the indicator again. Roles and selections
  // therefore have to be given after a platform's first frame, as the other tests here do.
  Run(1);
  EXPECT_EQ(platform.plateForm->ServiceType(), PlateformLocationType::None);
  EXPECT_FALSE(platform.indicator->ActiveSelf());
}

}  // namespace
}  // namespace stops_test
