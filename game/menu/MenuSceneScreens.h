#pragma once
// The menu scene's screens, each built under the canvas and wired to the menu.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class AvatarSelection;
class CheckForUpdate;
class LevelManager;
class MenuManager;
class RatingBar;
class SavingNotice;
}  // namespace game

namespace game::menu_scene {

AvatarSelection& BuildAvatarPanel(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
LevelManager& BuildLevelScreen(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
void BuildBusPanel(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
// Settings, rating, other games, sharing, the shop and the quit confirmation.
RatingBar& BuildSmallPanels(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
void BuildLoadingAndDialogs(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
// The update notice, hidden until the version check shows it, and its check on the root.
CheckForUpdate& BuildUpdateNotice(engine::Scene& scene, engine::SceneObject& root);
// The line along the top that says progress is not being saved, hidden while it is.
SavingNotice& BuildSavingNotice(engine::Scene& scene, engine::SceneObject& root);

}  // namespace game::menu_scene
