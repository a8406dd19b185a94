/*
 * Builds a banner as a canvas with one coloured, clickable strip and a text label, and keeps the
 * strip where its owner put it. Create leaves the strip hidden until Place stores a rectangle and
 * makes it visible. Apply turns that rectangle into canvas units, both on Place and on each
 * update.
 */
#include "engine/ads/BannerDisplay.h"

#include <fmt/format.h>

#include <utility>

#include "engine/ads/HouseAdCatalogue.h"
#include "engine/core/Core.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Over the game's canvases, under full-screen ads.
constexpr std::int32_t kSortingOrder = 900;

}  // namespace

BannerDisplay& BannerDisplay::Create(Scene& scene, bool testAd, std::function<void()> onClick) {
  const HouseAdBus& bus = HouseAdCatalogue::Draw();
  SceneObject& root = scene.CreateObject("Banner");
  root.KeepAcrossLoads();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SortingOrder(kSortingOrder);
  BannerDisplay& display = root.AddComponent<BannerDisplay>();
  display.canvas_ = canvas;

  UiRect& strip = UiRect::Create(scene, &root, "Strip");
  // Anchor and pivot both sit in the top-left corner, so the strip's position is an offset from
  // that corner.
  strip.Anchor({0.0f, 1.0f});
  strip.Pivot({0.0f, 1.0f});
  strip.Object().AddComponent<Image>().Color(bus.bodyColor);
  strip.Object().AddComponent<Button>().OnClick().AddListener(std::move(onClick));
  UiRect& label = UiRect::Create(scene, &strip.Object(), "Label");
  Text& text = label.Object().AddComponent<Text>();
  text.Content(fmt::format("{}Quarrowen: ride the {}", testAd ? "Test ad - " : "", bus.name));
  text.Alignment(TextAnchor::MiddleCenter);
  text.FontSize(20);
  // The label takes no taps itself, which leaves them to the button on the strip.
  text.RaycastTarget(false);
  display.strip_ = strip;
  display.Apply();
  return display;
}

void BannerDisplay::Place(Rect topLeftPixels, bool visible) {
  placement_ = topLeftPixels;
  visible_ = visible;
  Apply();
}

const UiRect* BannerDisplay::Strip() const { return visible_ ? strip_.Get() : nullptr; }

// The screen may be resized or turned while the banner stands.
void BannerDisplay::OnUpdate() { Apply(); }

// Pixels are divided by the canvas scale, and y is negated because interface coordinates grow
// upwards. At scale 2, a placement of 640 by 100 at (100, 40) becomes 320 by 50 at (50, -20). A
// scale of zero or less keeps the last layout.
void BannerDisplay::Apply() {
  UiRect* strip = strip_.Get();
  Canvas* canvas = canvas_.Get();
  if (strip == nullptr || canvas == nullptr) return;
  strip->Object().SetActive(visible_);
  const float scale = canvas->ScaleFactor();
  if (scale <= 0.0f) return;
  strip->AnchoredPosition({placement_.x / scale, -placement_.y / scale});
  strip->SizeDelta({placement_.width / scale, placement_.height / scale});
}

}  // namespace engine
