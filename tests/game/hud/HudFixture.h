#pragma once
// A gameplay scene for the HUD's tests: a fresh state and preference store (StateFixture), a
// 1920 x 1080 screen, the menu and gameplay scenes listed by number, fixed 0.02 s frames,
// and the global switches the HUD touches (audio pause, steering) put back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/platform/Screen.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/hud/GameplayHudBuilder.h"
#include "game/state/SceneList.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/StateFixture.h"
#include "tests/support/RunUntil.h"

namespace hud_test {

// What a reference or lookup the test relies on points at; a test that finds it empty stops.
template <typename T>
T& Live(T* target) {
  if (target == nullptr) {
    ADD_FAILURE() << "an expected HUD object is missing";
    std::abort();
  }
  return *target;
}
template <typename T>
T& Live(const engine::Ref<T>& ref) {
  return Live(ref.Get());
}

class HudFixture : public game::testing_support::StateFixture {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    StateFixture::SetUp();
    engine::Screen::SetSize(1920, 1080);
    engine::VehicleSettings::Reset();
    engine::AudioListener::Pause(false);
    RegisterGameScenes(engine);
  }

  // Empty stand-ins for the menu and gameplay scenes, so the HUD's ways out have somewhere
  // to go.
  static void RegisterGameScenes(engine::Engine& engine) {
    for (const game::SceneEntry& entry : {game::kMenuScene, game::kGameplayScene}) {
      engine.RegisterScene(entry.buildIndex, entry.Name(), [](engine::Scene&) {});
    }
  }

  void TearDown() override {
    engine::AudioListener::Pause(false);
    engine::VehicleSettings::Reset();
    engine::Screen::Reset();
    StateFixture::TearDown();
  }

  engine::Scene& scene() { return engine.ActiveScene(); }
  float TimeScale() { return engine.GetTime().TimeScale(); }
  void Frame() { engine.RunFrame(kFrame); }
  void Run(float seconds) { engine.RunFor(seconds, kFrame); }
  void Frames(int count) { engine.RunFrames(count, kFrame); }
  float Now() { return engine.GetTime().Now(); }
  // Frames until `done` holds (true) or `seconds` of game time pass (false).
  template <typename Done>
  bool RunUntil(Done&& done, float seconds) {
    return test_support::RunUntil(engine, kFrame, done, test_support::GameSeconds{seconds});
  }

  // The whole HUD as the gameplay scene builds it, on this test's shared values, after its
  // first frame.
  game::GameplayHud& BuildHud() {
    hud = game::GameplayHudBuilder::Build(scene(), {&timer, &distance, &speed, &globals, nullptr});
    Frame();
    return hud;
  }

  engine::Engine engine;
  game::SharedFloat timer{0.0f};
  game::SharedFloat distance{0.0f};
  game::SharedFloat speed{0.0f};
  game::SharedGlobalVariables globals;
  game::GameplayHud hud;
};

}  // namespace hud_test
