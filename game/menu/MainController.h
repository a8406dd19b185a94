#pragma once
// Scene set-up: one of the scene's effects switched on, and a day or night sky.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkyColors.h"

namespace game {

class MainController : public engine::Component {
 public:
  engine::SkyColors sbox_day;
  engine::SkyColors sbox_Night;
  std::vector<engine::Ref<engine::SceneObject>> effects;

  void OnFirstFrame() override;
  // sky_box 1: day, 2: night, anything else keeps the sky; weather is not used.
  void My_Settings(int sky_box, int weather);
};

}  // namespace game
