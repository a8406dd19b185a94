#pragma once
// A short answer at the bottom of the screen for a button whose work happens elsewhere (a
// browser opening, a link copied): "Opening the privacy policy in your browser". It shows
// for a few real seconds, so it also runs while the game is frozen; a new one replaces the
// one showing. A scene has at most one; Post() finds it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MenuToast : public engine::Component {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr std::string_view kOpeningPolicy = "Opening the privacy policy in your browser";
  static constexpr std::string_view kOpeningStore = "Thanks! Opening the store page";
  static constexpr std::string_view kLinkCopied = "Link copied to the clipboard";
  static constexpr std::string_view kNotOpened = "That page could not be opened";

  // The toast's panel under `root`, hidden until a text is shown.
  static MenuToast& Build(engine::Scene& scene, engine::SceneObject& root);
  // Shows `text` on the scene's toast; logged when the scene has none (headless tools).
  static void Post(const engine::Scene& scene, std::string text);
  // Post() to the scene of the current engine.
  static void Post(std::string text);
  // Opens `link` with the URL opener and posts `opening`, or kNotOpened when it was refused.
  static bool Open(const std::string& link, std::string_view opening);

  void Show(std::string text);
  // The text showing now, empty when hidden.
  std::string Showing() const;

  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::Text> message;

  void OnUpdate() override;

 private:
  float remaining_ = 0.0f;
};

}  // namespace game
