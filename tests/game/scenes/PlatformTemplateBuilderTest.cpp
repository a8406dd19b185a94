/*
 * Runs the shipped platform, a bus and a passenger through a small physics world, and checks that
 * faults in the platform file are named. The fixture builds templates from the content files,
 * clones them into the active scene and stands the bus in the bay; the tests then move the bus or
 * the passenger and step frames until the platform, stand and door respond. Arrivals and
 * departures come back through a callback that counts them. The last test needs no scene: it edits
 * the text of the shipped file and reads it again.
 */
#include "game/scenes/PlatformTemplateBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/ContentCases.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/scenes/BusTemplateBuilder.h"
#include "game/scenes/PassengerTemplateBuilder.h"
#include "game/state/ContentFile.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"
#include "game/stops/CharachterController.h"
#include "tests/support/RunUntil.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path Shipped(const char* folder, const char* file) {
  return std::filesystem::path(QUARROWEN_CONTENT_DIR) / folder / file;
}

// Both a scene component and the platform's callback, so the counter lives in the scene next to
// the platform that reports to it. Arrivals are counted per call rather than per bus, as one bus
// standing in the bay reports again and again.
class ArrivalLog : public engine::Component, public BusPlateForm::PlateFormCallback {
 public:
  void OnBusArrived(BusPlateForm&) override { ++arrivals; }
  void OnBusLeave(BusPlateForm&) override { ++leaves; }
  void OnStationSelectForTarget(GraphNode&) override {}
  int arrivals = 0;
  int leaves = 0;
};

// A platform from the shipped layout at the origin and the first catalogue bus standing in
// its bay, on a ground, in a world with physics.
class PlatformSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = PlatformTemplateBuilder::Load();
    // The catalogue is read, then finished by OnAfterDeserialize, then given its bus templates.
    // The bus further down is cloned from the result through VechicalObject, so these steps come
    // first and in this order.
    catalogue_.ReadAuthored(ContentFile::Load(Shipped("buses", "catalogue.json")));
    catalogue_.OnAfterDeserialize();
    BusTemplateBuilder::AttachTemplates(catalogue_);
    platformTemplate_ = PlatformTemplateBuilder::Build(layout_, "Platform 1");
    passengerTemplate_ = PassengerTemplateBuilder::Build(
        PassengerTemplateBuilder::Read(ContentFile::Load(Shipped("passengers", "passengers.json")))
            .men[1]);

    engine::Scene& scene = engine_.ActiveScene();
    engine::SceneObject& ground = scene.CreateObject("Ground");
    // A box one unit high centred at -0.5 has its top at y = 0, the height at which the bus is
    // placed.
    ground.GetTransform().Position({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().Size({200, 1, 200});
    platform_ = scene.Instantiate(*platformTemplate_).GetComponent<BusPlateForm>();
    log_ = &scene.CreateObject("Director").AddComponent<ArrivalLog>();
    platform_->plateFormCallback = log_;
    bus_ =
        scene.Instantiate(*catalogue_.AtPosition(1)->VechicalObject()).GetComponent<BusManager>();
    ASSERT_TRUE(platform_ != nullptr && bus_ != nullptr);
    bus_->GetTransform().Position({layout_.bay.center.x, 0, layout_.bay.center.z});
    bus_->Object().SetActive(true);
  }

  // Runs frames until `done` holds, at most `seconds` of game time.
  template <typename Done>
  bool RunUntil(Done&& done, float seconds) {
    return test_support::RunUntil(engine_, kFrame, done, test_support::GameSeconds{seconds});
  }

  PlatformTemplateBuilder::Layout layout_;
  // Templates outlive the engine's clones.
  SharedVehicalInfo catalogue_;
  std::unique_ptr<engine::SceneObject> platformTemplate_;
  std::shared_ptr<engine::SceneObject> passengerTemplate_;
  engine::Engine engine_;
  // Members are destroyed in reverse order: the physics world goes before the engine it was built
  // on, and the engine with its clones before the templates above. The pointers below own nothing
  // and point to objects in the engine's scene.
  engine::PhysicsWorld physics_{engine_};
  BusPlateForm* platform_ = nullptr;
  ArrivalLog* log_ = nullptr;
  BusManager* bus_ = nullptr;
};

TEST_F(PlatformSceneTest, TheBusInTheBayIsSeenWithItsRightFlankToTheKerb) {
  const BusStand* stand = platform_->BusStandObj();
  const engine::SceneObject* indicator = platform_->VehicalStopIndecator();
  if (stand == nullptr || indicator == nullptr || platform_->BusStandPathCollider() == nullptr) {
    ADD_FAILURE() << "the platform is not wired";
    return;
  }
  // Half a second of game time. The arrivals are held to a lower bound, since their exact number
  // depends on how many physics steps fall into 30 frames.
  engine_.RunFrames(30, kFrame);
  EXPECT_EQ(platform_->VehicalOnDirection(), PlateFormOnDirection::Right);
  EXPECT_GT(log_->arrivals, 10) << "every physics step while the bus stands in the bay";
  EXPECT_EQ(stand->PessengerSlot().size(), layout_.slots.size());
  EXPECT_EQ(stand->PassengerCapacity(), layout_.capacity);
  EXPECT_FALSE(indicator->ActiveSelf()) << "hidden until the platform is a target";

  // Setting z to 60 takes the bus out of the bay. Five frames go by, yet exactly one departure is
  // expected: leaving is reported once, unlike standing there.
  bus_->GetTransform().Position({layout_.bay.center.x, 0, 60});
  engine_.RunFrames(5, kFrame);
  EXPECT_EQ(log_->leaves, 1);
}

TEST_F(PlatformSceneTest, APassengerWalksFromItsSlotIntoTheDoorAndBackOntoTheStand) {
  engine_.RunFrames(5, kFrame);
  BusStand* standFound = platform_->BusStandObj();
  const BusDoor* door = bus_->BusDoor().empty() ? nullptr : bus_->BusDoor()[0].Get();
  if (standFound == nullptr || door == nullptr) {
    ADD_FAILURE() << "the platform or the bus is not wired";
    return;
  }
  BusStand& stand = *standFound;
  auto* made =
      engine_.ActiveScene().Instantiate(*passengerTemplate_).GetComponent<CharachterController>();
  ASSERT_NE(made, nullptr);
  CharachterController& passenger = *made;
  passenger.CurrentBusStand(&stand);
  passenger.SetCharacterLocation();
  passenger.Status(CharacterStatus::Waiting);
  ASSERT_TRUE(passenger.Object().ActiveSelf());

  // Pick-up: the stand's volumes off, the passenger sent to the front door.
  PlatformInstanceManager::SwitchOffStandVolumes(*platform_);
  passenger.TargetPos(&door->Object());
  passenger.MoveCharachter();
  ASSERT_TRUE(RunUntil([&] { return bus_->PassengerInBus().size() == 1; }, 10.0f))
      << "boarded through the door";
  EXPECT_EQ(passenger.Status(), CharacterStatus::InBus);

  // Drop-off: the volumes on, the passenger set down at the passenger point and sent to a
  // slot; it crosses the door volume without boarding again and stops at the stand.
  for (const auto& volume : stand.StandCollider()) volume->Enabled(true);
  // Emptying the bus's queue first lets the check at the end tell a second boarding from the
  // first.
  bus_->PassengerInBus().pop();
  stand.ResetTransformActiveStatus(false);
  passenger.GetTransform().Position(bus_->PassengerDropTransform()->GetTransform().Position());
  passenger.Status(CharacterStatus::OnBusStand);
  stand.AddPassengerToBusStand(passenger);
  ASSERT_TRUE(RunUntil([&] { return passenger.Status() == CharacterStatus::OnBusStand; }, 10.0f));
  EXPECT_TRUE(bus_->PassengerInBus().empty());
  EXPECT_FALSE(passenger.IsMoving());
}

TEST(PlatformTemplateBuilder, BadPlatformFilesNameFileLineAndField) {
  std::ostringstream read;
  read << std::ifstream(Shipped("platforms", "platform.json")).rdbuf();
  const std::string good = read.str();
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  };
  // Each edit matches the shipped text to the letter, spaces included, so a change of layout or of
  // these values in platform.json has to be repeated here. Capacity 0, a negative radius, a bay
  // without height and an empty list of volumes each break one rule.
  const Case cases[] = {
      {"\"Capacity\": 6", "\"Capacity\": 0", "Capacity"},
      {"\"Radius\": 25.0", "\"Radius\": -1", "Radius"},
      {"\"Size\": [3.2, 3.0, 16.0]", "\"Size\": [3.2, 0, 16.0]", "Bay/Size"},
      {"\"Volumes\": [{\"Center\": [0.0, 1.0, 0.0], \"Size\": [2.4, 2.0, 9.0]}]", "\"Volumes\": []",
       "Volumes"},
  };
  ASSERT_NO_THROW(
      PlatformTemplateBuilder::Read(ContentFile::Parse(good, "content/platforms/platform.json")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const auto changed = testing_support::Change(good, c.from, c.to);
    ASSERT_NE(changed.line, 0);
    const std::string error = testing_support::ContentErrorOf([&] {
      PlatformTemplateBuilder::Read(
          ContentFile::Parse(changed.text, "content/platforms/platform.json"));
    });
    // Every edit stays within one line, so the line reported by Change is also the line expected
    // in the error.
    testing_support::ExpectNames(error, "content/platforms/platform.json", changed.line, c.field);
  }
}

}  // namespace
}  // namespace game
