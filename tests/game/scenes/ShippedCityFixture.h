#pragma once
// The gameplay scene's world as the game ships it, headless: the HUD fixture's fresh state
// and store with the shipped city, levels, buses, passengers and platforms, and a physics
// world. Whatever the test builds is cleared before the fixture goes.

#include <filesystem>

#include "engine/physics/PhysicsWorld.h"
#include "game/hud/HudFixture.h"
#include "game/state/ContentDirectory.h"

namespace scenes_test {

class ShippedCityFixture : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The state fixture's content folder holds only the state files.
    const std::filesystem::path shipped(QUARROWEN_CONTENT_DIR);
    for (const char* folder : {"maps", "levels", "buses", "passengers", "platforms"}) {
      std::filesystem::copy(shipped / folder, game::ContentDirectory() / folder);
    }
    game::ReloadSharedAssets();
  }

  void TearDown() override {
    scene().Clear("", -1);
    HudFixture::TearDown();
  }

  engine::PhysicsWorld physics{engine};
};

}  // namespace scenes_test
