/*
 * Builds the loading page and keeps what lies on a cover at the cover's alpha. Build hangs the
 * title and the bar track below the page, so a CoverContents on the page's object reaches both,
 * and returns plain pointers to the parts a caller goes on to change.
 */
#include "game/hud/LoadingScreen.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/hud/HudStyle.h"

namespace game {

namespace {
constexpr engine::Vec4 kPage{0.03f, 0.05f, 0.09f, 1.0f};
}  // namespace

LoadingScreen LoadingScreen::Build(engine::Scene& scene, engine::SceneObject& parent,
                                   std::string name) {
  LoadingScreen screen;
  engine::UiRect& page = HudStyle::Fill(scene, parent, std::move(name));
  screen.panel = &page;
  screen.background = &page.Object().AddComponent<engine::Image>();
  screen.background->Color(kPage);
  engine::UiRect& title =
      HudStyle::Place(scene, page.Object(), "Title", {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 100.0f});
  HudStyle::Label(scene, title.Object(), "Text", "LOADING...", 60);
  engine::UiRect& track = HudStyle::Place(scene, page.Object(), "Bar Track", {0.5f, 0.5f},
                                          {0.0f, -60.0f}, {1200.0f, 40.0f});
  HudStyle::Frame(track, HudStyle::kPanelLight);
  engine::Image& bar =
      HudStyle::Fill(scene, track.Object(), "Bar").Object().AddComponent<engine::Image>();
  bar.Color(HudStyle::kAccent);
  bar.Type(engine::ImageType::Filled);
  bar.Method(engine::FillMethod::Horizontal);
  // Progress is shown through the fill amount, so the bar's rectangle keeps the full size of its
  // track.
  bar.FillAmount(0.0f);
  screen.bar = &bar;
  return screen;
}

void CoverContents::OnLateUpdate() {
  const engine::Image* page = cover.Get();
  if (page == nullptr) return;
  const float alpha = page->Alpha();
  for (engine::Graphic* graphic : Object().GetComponentsInChildren<engine::Graphic>()) {
    // The cover is the source of the alpha, so it is left out if the search finds it.
    if (graphic == page) continue;
    engine::Vec4 tint = graphic->Tint();
    // Replaced, not multiplied: at a cover alpha of 0.4 each tint gets 0.4 and keeps its colour.
    tint.a = alpha;
    graphic->Tint(tint);
  }
}

}  // namespace game
