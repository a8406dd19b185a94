#pragma once
// The loading screen's look, shared by the menu's loading panel and the gameplay scene's
// opening cover: the gameplay scene opens on the very picture the menu left, bar full,
// until its level is set up and the cover fades (UIFader). No black screen in between.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class UiRect;
}  // namespace engine

namespace game {

struct LoadingScreen {
  // A full-size dark page under `parent` with "LOADING..." over a bar; the bar starts empty.
  static LoadingScreen Build(engine::Scene& scene, engine::SceneObject& parent, std::string name);

  engine::UiRect* panel = nullptr;
  engine::Image* background = nullptr;  // the page itself
  engine::Image* bar = nullptr;         // filled horizontally, 0 to 1
};

// Fades what lies on a cover with the cover: every graphic below this object takes the
// alpha of `cover` as its tint, so a title and a bar do not outlast their page.
class CoverContents : public engine::Component {
 public:
  engine::Ref<engine::Image> cover;

  void OnLateUpdate() override;
};

}  // namespace game
