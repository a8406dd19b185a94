#pragma once
// Plays one fade pattern on an image when its scene starts: each fade takes a second and
// paints the image white at the fade's alpha.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/hud/FadeAction.h"

namespace game {

class ImageFadeImproved : public engine::Component {
 public:
  void ImageToFade(engine::Image* image) { img = image; }

  engine::Routine FadeIn();
  engine::Routine FadeOut();
  engine::Routine FadeInAndOut();
  engine::Routine FadeOutAndIn();

  void OnFirstFrame() override;

  game::FadeAction fadeType = game::FadeAction::FadeIn;
  engine::Ref<engine::Image> img;

 private:
  void Show(float alpha);
  float FrameTime() const;
};

}  // namespace game
