#pragma once
// A real window (VisualFixture) for the game's own scenes: an empty preference store of its
// own in a temporary folder, every shared asset read again from the shipped content, links
// recorded instead of opened, and a physics world for the buses. Also the pixel checks the
// game's pictures share.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "VisualFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Rect.h"
#include "game/state/SharedAsset.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TemporaryFolder.h"

namespace visual_testing {

class GameVisualTest : public VisualTest {
 protected:
  void SetUp() override {
    VisualTest::SetUp();
    if (IsSkipped()) return;
    store_ = engine::PreferenceStore::Open(dir_.Path());
    ASSERT_NE(store_, nullptr);
    engine::PreferenceStore::SetCurrent(store_.get());
    engine::UrlOpener::SetCurrent(&links_);
    game::SharedGlobalVariables::Instance();
    game::SharedPref::Instance();
    game::ReloadSharedAssets();
    physics_ = std::make_unique<engine::PhysicsWorld>(engine_);
  }

  void TearDown() override {
    if (store_ == nullptr) return;
    engine_.ActiveScene().Clear("", -1);
    physics_.reset();
    engine::UrlOpener::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    game::ReloadSharedAssets();
  }

  static constexpr float kFrame = 0.02f;
  float Now() { return engine_.GetTime().Now(); }
  // Fixed frames until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    return test_support::RunUntil(engine_, kFrame, done, test_support::GameSeconds{seconds});
  }

  std::unique_ptr<engine::PhysicsWorld> physics_;

 private:
  test_support::TemporaryFolder dir_{"quarrowen-visual"};
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::RecordingUrlOpener links_;
};

// What a test relies on being there; a test that finds it missing stops.
template <typename T>
T& Must(T* thing) {
  if (thing == nullptr) {
    ADD_FAILURE() << "an object the picture needs is missing";
    std::abort();
  }
  return *thing;
}

// The pixels of `image` inside `area` (screen pixels from the bottom-left) that `match`.
inline int CountPixels(const engine::PixelImage& image, engine::Rect area,
                       const std::function<bool(glm::u8vec4)>& match) {
  const int x0 = std::max(0, static_cast<int>(area.x));
  const int y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(image.width, static_cast<int>(area.x + area.width));
  const int y1 = std::min(image.height, static_cast<int>(area.y + area.height));
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += match(image.At(x, y)) ? 1 : 0;
  }
  return count;
}

// Whether a pixel is near a colour, each channel within a tolerance out of 255.
inline bool Near(glm::u8vec4 pixel, glm::vec3 expected, int tolerance = 40) {
  const glm::ivec3 want = glm::ivec3(expected * 255.0f);
  const glm::ivec3 diff = glm::abs(want - glm::ivec3(pixel.r, pixel.g, pixel.b));
  return diff.r <= tolerance && diff.g <= tolerance && diff.b <= tolerance;
}

}  // namespace visual_testing
