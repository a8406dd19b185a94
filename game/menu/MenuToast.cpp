/*
 * Shows a short text on a card near the bottom of the screen and hides it again after kSeconds.
 * The static Post and Open are the way in from other code: they look up the component in the scene
 * and hand the text to Show. Show fills the label, reveals the card and sets remaining_, which
 * OnUpdate counts down until it hides the card.
 */
#include "game/menu/MenuToast.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/HudStyle.h"

namespace game {

MenuToast& MenuToast::Build(engine::Scene& scene, engine::SceneObject& root) {
  // The holder stays active so that its timer runs; the panel comes and goes.
  engine::UiRect& holder = HudStyle::Fill(scene, root, "Toast");
  auto& toast = holder.Object().AddComponent<MenuToast>();
  engine::UiRect& card = HudStyle::Place(scene, holder.Object(), "Toast Panel", {0.5f, 0.0f},
                                         {0.0f, 150.0f}, {1100.0f, 96.0f});
  // Not a raycast target, so the card does not take clicks meant for what lies under it.
  HudStyle::Frame(card, HudStyle::kPanel).RaycastTarget(false);
  toast.message =
      HudStyle::Label(scene, card.Object(), "Toast Text", "", 38, engine::TextAnchor::MiddleCenter,
                      HudStyle::kText, engine::FontStyle::Normal);
  toast.panel = card.Object();
  card.Object().SetActive(false);
  return toast;
}

void MenuToast::Post(const engine::Scene& scene, std::string text) {
  if (MenuToast* toast = scene.FindObjectOfType<MenuToast>()) {
    // The text is moved only on this branch, so the other one still has it whole to log.
    toast->Show(std::move(text));
  } else {
    engine::Log("{}", text);
  }
}

void MenuToast::Post(std::string text) {
  // Checked first because the scene is reached through the current engine.
  if (!engine::Engine::HasCurrent()) {
    engine::Log("{}", text);
    return;
  }
  Post(engine::Engine::Current().ActiveScene(), std::move(text));
}

bool MenuToast::Open(const std::string& link, std::string_view opening) {
  const bool opened = engine::UrlOpener::OpenUrl(link);
  Post(std::string(opened ? opening : kNotOpened));
  return opened;
}

void MenuToast::Show(std::string text) {
  if (engine::Text* shown = message.Get()) shown->Content(std::move(text));
  if (engine::SceneObject* card = panel.Get()) card->SetActive(true);
  // Set in full each time: a text posted 2 seconds into another one still gets its own 2.5, and
  // nothing is queued.
  remaining_ = kSeconds;
}

std::string MenuToast::Showing() const {
  const engine::SceneObject* card = panel.Get();
  const engine::Text* shown = message.Get();
  if (card == nullptr || shown == nullptr || !card->ActiveSelf()) return {};
  return shown->Content();
}

void MenuToast::OnUpdate() {
  // Zero or less means idle, so the card is hidden once, on the frame the countdown runs out.
  if (remaining_ <= 0.0f) return;
  remaining_ -= GetEngine().GetTime().UnscaledDeltaTime();
  if (remaining_ > 0.0f) return;
  if (engine::SceneObject* card = panel.Get()) card->SetActive(false);
}

}  // namespace game
