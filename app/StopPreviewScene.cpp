/*
 * Builds a small scene by hand: ground and road, a platform cloned from the game's template, a bus
 * in its bay and a camera facing both. Positions derive from the loaded platform layout, so the
 * road, bus and camera follow the bay if it moves. The passengers cannot be placed during the
 * build, so a component adds them from a routine once the scene runs. Registration only hands the
 * builder to the engine under a build index.
 */
#include "app/StopPreviewScene.h"

#include <memory>
#include <string>

#include "app/SceneShapes.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/BusTemplateBuilder.h"
#include "game/scenes/PassengerTemplateBuilder.h"
#include "game/scenes/PlatformTemplateBuilder.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace app {
namespace {

using engine::Vec3;
using engine::Vec4;

// Keeps the platform's template alive as long as the scene that cloned it.
class TemplateHolder : public engine::Component {
 public:
  explicit TemplateHolder(std::shared_ptr<engine::SceneObject> held) : held_(std::move(held)) {}

 private:
  std::shared_ptr<engine::SceneObject> held_;
};

// Fills the stand's slots on the first frame, once the stand has collected them.
class StandFiller : public engine::Component {
 public:
  StandFiller(engine::Ref<game::CharactersCollector> collector, engine::Ref<game::BusStand> stand)
      : collector_(std::move(collector)), stand_(std::move(stand)) {}
  void OnFirstFrame() override { StartRoutine(Fill()); }

 private:
  engine::Routine Fill() {
    co_await engine::NextFrame();  // the collector checks its lists on its own first frame
    game::CharactersCollector* collector = collector_.Get();
    game::BusStand* stand = stand_.Get();
    // The references are looked up after the wait, and the routine ends if either object is
    // missing by then.
    if (collector == nullptr || stand == nullptr) co_return;
    // Makes one passenger fewer than the capacity: a capacity of 12 gives 11.
    for (int i = 0; i < stand->PassengerCapacity() - 1; ++i) {
      game::CharachterController* passenger = collector->CreateCharacterObject();
      if (passenger == nullptr) {
        engine::LogWarning("the stand's passengers could not be made");
        break;
      }
      // SetCharacterLocation() takes no argument, so the stand is handed over before it.
      passenger->CurrentBusStand(stand);
      passenger->SetCharacterLocation();
      passenger->Status(game::CharacterStatus::Waiting);
    }
  }
  engine::Ref<game::CharactersCollector> collector_;
  engine::Ref<game::BusStand> stand_;
};

void BuildStopPreview(engine::Scene& scene) {
  engine::Scene::BuildBatch batch(scene);
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().EulerAngles(Vec3(50.0f, -40.0f, 0.0f));
  sun.AddComponent<engine::Light>();
  // One material serves the grass and the road; their colours are set on each box's renderer.
  auto lit = std::make_shared<engine::Material>("Lit");

  // Ground and a road along +Z through the bay.
  const game::PlatformTemplateBuilder::Layout layout = game::PlatformTemplateBuilder::Load();
  engine::SceneObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().Position(Vec3(0.0f, -0.5f, 0.0f));
  // The collider is one unit high around y = -0.5, so its top lies at y = 0, level with the top of
  // the grass. The drawn boxes have no colliders of their own.
  ground.AddComponent<engine::BoxCollider>().Size(Vec3(400.0f, 1.0f, 400.0f));
  AddBox(scene, "Grass", Vec3(0.0f, -0.05f, 0.0f), Vec3(400.0f, 0.1f, 400.0f),
         Vec4(0.36f, 0.55f, 0.3f, 1.0f), lit);
  // The road is 12 wide and centred 3 to the -X side of the bay, so it runs from 9 below the bay's
  // centre to 3 above it. Its top at y = 0.02 keeps it from flickering against the grass.
  AddBox(scene, "Road", Vec3(layout.bay.center.x - 3.0f, 0.01f, 0.0f), Vec3(12.0f, 0.02f, 400.0f),
         Vec4(0.25f, 0.26f, 0.28f, 1.0f), lit);

  std::shared_ptr<engine::SceneObject> platformTemplate =
      game::PlatformTemplateBuilder::Build(layout, "Platform 1");
  engine::SceneObject& platform = scene.Instantiate(*platformTemplate);
  // The template is moved into the holder only after it has been cloned; the clone then owns it.
  platform.AddComponent<TemplateHolder>(std::move(platformTemplate));
  auto* busPlatform = platform.GetComponent<game::BusPlateForm>();

  // Passengers from the game's templates, on the stand's slots.
  engine::SceneObject& passengers = scene.CreateObject("Passengers");
  auto& collector = passengers.AddComponent<game::CharactersCollector>();
  game::PassengerTemplateBuilder::Equip(collector, game::PassengerTemplateBuilder::Load());
  if (busPlatform != nullptr)
    passengers.AddComponent<StandFiller>(&collector, busPlatform->BusStandObj());

  // The first catalogue bus, standing in the bay.
  game::SharedVehicalInfo& catalogue = game::SharedVehicalInfo::Instance();
  // The templates are attached before the entry is looked up, since the test below needs the
  // entry's vehicle object. Without one the bay stays empty.
  game::BusTemplateBuilder::AttachTemplates(catalogue);
  if (const auto* entry = catalogue.AtPosition(1);
      entry != nullptr && entry->VechicalObject() != nullptr) {
    engine::SceneObject& bus = scene.Instantiate(*entry->VechicalObject());
    bus.GetTransform().Position(Vec3(layout.bay.center.x, 0.0f, layout.bay.center.z));
    // Switched on explicitly, so the bus does not depend on the active state of its template.
    bus.SetActive(true);
  }

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<engine::Camera>();
  // Ahead of the bus and above the kerb, looking back along the road: the bus on one side,
  // the queue on the other.
  cameraObject.GetTransform().Position(
      Vec3(layout.bay.center.x - 5.0f, 8.0f, layout.bay.center.z + 15.0f));
  // The view runs 16 back along Z, 9 across towards +X and 7.5 down from the camera.
  cameraObject.GetTransform().LookAt(
      Vec3(layout.bay.center.x + 4.0f, 0.5f, layout.bay.center.z - 1.0f));
}

}  // namespace

void RegisterStopPreviewScene(engine::Engine& engine, int buildIndex) {
  engine.RegisterScene(buildIndex, std::string(kStopPreviewSceneName), BuildStopPreview);
}

}  // namespace app
