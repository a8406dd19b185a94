#include "game/scenes/GameplaySetUp.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/SkyColors.h"
#include "game/menu/MainController.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

// Moonlight: weak and blue, from high up, with the fog drawn in and as dark as the night
// sky's horizon so that the far streets fade into it.
constexpr Vec4 kMoonColor{0.55f, 0.62f, 0.85f, 1.0f};
constexpr float kMoonIntensity = 0.35f;
constexpr Vec4 kNightAmbient{0.1f, 0.11f, 0.16f, 1.0f};
constexpr float kNightFogStart = 60.0f;
constexpr float kNightFogEnd = 420.0f;

engine::SceneObject& BuildNightLights(engine::Scene& scene) {
  engine::SceneObject& night = scene.CreateObject("Night Lights");
  night.GetTransform().EulerAngles(Vec3(65.0f, 20.0f, 0.0f));
  auto& moon = night.AddComponent<engine::Light>();
  moon.Color(kMoonColor);
  moon.Intensity(kMoonIntensity);
  moon.AmbientColor(kNightAmbient);
  moon.Fog(true);
  moon.FogColor(engine::SkyColors::Night().horizon);
  moon.FogStart(kNightFogStart);
  moon.FogEnd(kNightFogEnd);
  return night;
}

}  // namespace

MainController& GameplaySetUp::Build(engine::Scene& scene, engine::SceneObject& daylight) {
  engine::SceneObject& night = BuildNightLights(scene);
  auto& setUp = scene.CreateObject("Scene Set-Up").AddComponent<MainController>();
  setUp.sbox_day = engine::SkyColors::Day();
  setUp.sbox_Night = engine::SkyColors::Night();
  // Both setups stay on until the set-up's first frame, which leaves only the daylight.
  setUp.effects = {&night, &daylight};
  return setUp;
}

}  // namespace game
