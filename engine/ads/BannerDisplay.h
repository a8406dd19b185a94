#pragma once
// Draws a banner: a strip promoting one of our buses on its own canvas over the game's, kept
// across scene loads. Its owner places it in screen pixels from the top-left corner.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Scene;
class UiRect;

class BannerDisplay : public Component {
 public:
  static BannerDisplay& Create(Scene& scene, bool testAd, std::function<void()> onClick);

  // Where the banner stands (pixels, top-left origin) and whether it is seen.
  void Place(Rect topLeftPixels, bool visible);
  const UiRect* Strip() const;

  void OnUpdate() override;

 private:
  void Apply();

  Ref<Canvas> canvas_;
  Ref<UiRect> strip_;
  Rect placement_;
  bool visible_ = false;
};

}  // namespace engine
