#pragma once
// The menu scene's screens, each built under the canvas and wired to the menu.

#include "engine/core/Math.h"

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

// A centred framed panel of `size` with its title over a dimmed screen, hidden until opened;
// returns the frame, whose parent is the dimmed screen that opens and closes.
engine::SceneObject& Dialog(engine::Scene& scene, engine::SceneObject& root, const char* name,
                            const char* title, engine::Vec2 size);
AvatarSelection& BuildAvatarPanel(engine::Scene& scene, engine::SceneObject& root,
                                  MenuManager& menu);
LevelManager& BuildLevelScreen(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
// The garage (MenuSceneGarage.cpp).
void BuildBusPanel(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
// Settings, rating, other games, sharing, the shop and the quit confirmation.
RatingBar& BuildSmallPanels(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
void BuildLoadingAndDialogs(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu);
// The update notice, hidden until the version check shows it, and its check on the root.
CheckForUpdate& BuildUpdateNotice(engine::Scene& scene, engine::SceneObject& root);
// The line along the top that says progress is not being saved, hidden while it is.
SavingNotice& BuildSavingNotice(engine::Scene& scene, engine::SceneObject& root);

}  // namespace game::menu_scene
