// A real game moment drawn in a real window: the autoplay driver has brought the bus into the
// bay of level 2's first stop, the view has switched to the cinematic side camera, and the
// passengers walk from the stand to the door. The picture is kept as an artefact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameVisualFixture.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/director/CameraFace.h"
#include "game/director/CenamaticCamera.h"
#include "game/director/GameController.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/UIController.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/PassengerTemplateBuilder.h"
#include "game/scenes/PlatformTemplateBuilder.h"
#include "game/state/GameMode.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusStand.h"
#include "game/stops/CharachterController.h"

namespace {

using visual_testing::CountPixels;
using visual_testing::GameVisualTest;
using visual_testing::Must;
using visual_testing::Near;

engine::Vec3 Rgb(engine::Vec4 colour) { return {colour.r, colour.g, colour.b}; }

class BoardingVisualTest : public GameVisualTest {
 protected:
  void Build(int level) {
    game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::LevelsMode);
    game::SharedGlobalVariables::Instance().LevelNo(level);
    built = game::GameplaySceneBuilder::Build(engine_.ActiveScene());
    ASSERT_NE(built.director, nullptr);
    driver = &game::AutoplayDriver::Add(engine_.ActiveScene());
  }
  game::BusManager& Bus() const { return Must(Must(built.vehicals).CurrentVehical()); }
  // A passenger of this scene (not a template) on its way to the bus.
  game::CharachterController* Walker() {
    for (auto* passenger :
         engine_.ActiveScene().FindObjectsOfType<game::CharachterController>(false)) {
      if (!passenger->Object().IsTemplate() &&
          passenger->Status() == game::CharacterStatus::Walking && passenger->IsMoving()) {
        return passenger;
      }
    }
    return nullptr;
  }
  bool SideViewOn() const {
    const engine::ChaseCamera& chase = Must(built.chase);
    const int face = chase.CurrentFace();
    return chase.Mode() == engine::CameraMode::Fixed &&
           (face == static_cast<int>(game::CameraFace::Right) ||
            face == static_cast<int>(game::CameraFace::Left));
  }
  // The walker's look, found by its template's name.
  const game::PassengerTemplateBuilder::Passenger* LookOf(
      const game::CharachterController& walker) {
    for (const auto* list : {&passengers.men, &passengers.women}) {
      for (const auto& passenger : *list) {
        if (walker.Object().Name().rfind(passenger.name, 0) == 0) return &passenger;
      }
    }
    return nullptr;
  }
  engine::Vec3 OnScreen(engine::Vec3 world) const {
    return Must(built.camera).WorldToScreenPoint(world);
  }

  game::GameplayScene built;
  game::AutoplayDriver* driver = nullptr;
  game::PassengerTemplateBuilder::Passengers passengers = game::PassengerTemplateBuilder::Load();
};

TEST_F(BoardingVisualTest, BoardingIsSeenFromThePlatformSideWithThePassengersWalkingToTheDoor) {
  Build(2);
  ASSERT_TRUE(RunUntil([&] { return SideViewOn() && Walker() != nullptr; }, 300.0f))
      << "the bus never stood at the platform with a passenger walking in view";
  // The picture is taken mid-walk: a third of the way from the stand to the door.
  engine::Ref<game::CharachterController> walking = Walker();
  const engine::Vec3 setOut = Must(walking.Get()).GetTransform().Position();
  const auto underway = [&] {
    const game::CharachterController* passenger = walking.Get();
    if (passenger == nullptr) return true;
    const engine::Vec3 door = Must(passenger->TargetPos()).GetTransform().Position();
    const float way = engine::Distance(setOut, door);
    return way <= 0.0f ||
           engine::Distance(setOut, passenger->GetTransform().Position()) > way * 0.33f;
  };
  ASSERT_TRUE(RunUntil(underway, 5.0f));
  game::CharachterController* walker = walking.Get();
  ASSERT_NE(walker, nullptr);
  ASSERT_EQ(walker->Status(), game::CharacterStatus::Walking)
      << "the passenger reached the door too soon";
  ASSERT_TRUE(SideViewOn());

  const engine::PixelImage screen = DrawAndKeep("boarding-cinematic.png");
  ASSERT_FALSE(screen.Empty());
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const engine::Rect whole{0.0f, 0.0f, w, h};
  const engine::Rect middle{w * 0.2f, h * 0.15f, w * 0.6f, h * 0.7f};

  // The bus's flank fills much of the middle, in its own body colour.
  const game::SharedVehicalInfo& catalogue = game::SharedVehicalInfo::Instance();
  const auto* bus = catalogue.AtPosition(catalogue.SelectedIndexVehical());
  ASSERT_NE(bus, nullptr);
  const engine::Vec3 body = Rgb(bus->Build().bodyColor);
  EXPECT_GT(CountPixels(screen, middle, [&](glm::u8vec4 p) { return Near(p, body, 60); }),
            middle.width * middle.height * 0.08f)
      << "no bus side in the middle of the view";
  // The platform it stands at: the shelter's blue and the kerb's grey.
  const game::PlatformTemplateBuilder::Layout platform = game::PlatformTemplateBuilder::Load();
  EXPECT_GT(CountPixels(screen, whole,
                        [&](glm::u8vec4 p) { return Near(p, Rgb(platform.shelterColor), 35); }),
            w * h * 0.01f)
      << "no shelter in view";
  EXPECT_GT(CountPixels(screen, middle,
                        [&](glm::u8vec4 p) { return Near(p, Rgb(platform.kerbColor), 25); }),
            middle.width * middle.height * 0.03f)
      << "no kerb in view";

  // The walker is in the frame, nearer the camera than the bus (the view is from the
  // platform's side), and its clothes show where it stands on the screen: nothing hides it.
  const auto* look = LookOf(*walker);
  ASSERT_NE(look, nullptr) << walker->Object().Name();
  const engine::Vec3 feet = walker->GetTransform().Position();
  const engine::Vec3 chest = OnScreen(feet + engine::Vec3(0.0f, look->height * 0.65f, 0.0f));
  const engine::Vec3 sole = OnScreen(feet);
  EXPECT_TRUE(chest.x > 0.0f && chest.x < w && chest.y > 0.0f && chest.y < h)
      << "the walker is out of frame";
  EXPECT_GT(chest.z, 0.0f);
  EXPECT_LT(chest.z, OnScreen(Bus().GetTransform().Position()).z)
      << "the camera looks from the bus's far side";
  const float tall = std::max(8.0f, chest.y - sole.y);
  const engine::Rect figure{chest.x - tall * 0.3f, sole.y, tall * 0.6f, tall * 1.2f};
  const auto clothes = [&](glm::u8vec4 p) {
    return Near(p, Rgb(look->look.shirt), 45) || Near(p, Rgb(look->look.trousers), 45);
  };
  EXPECT_GT(CountPixels(screen, figure, clothes),
            static_cast<int>(figure.width * figure.height * 0.15f))
      << look->name << " does not show at its place on the screen";

  // The driving panel is away while the passengers board: its SOS button's red is nowhere.
  const game::UIController& display = Must(built.hud.display);
  EXPECT_FALSE(Must(display._gamePlayPanel.Get()).ActiveInHierarchy());
  const engine::Rect sos =
      Must(Must(built.hud.sosButton).GetComponent<engine::UiRect>()).ScreenRect();
  EXPECT_LT(CountPixels(screen, sos,
                        [](glm::u8vec4 p) {
                          return Near(p, {0.84f, 0.24f, 0.22f}, 30);
                        }),
            10)
      << "the SOS button shows while the passengers board";
}

}  // namespace
