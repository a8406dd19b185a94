#pragma once
// The director's marker templates for the minimap: a pick-up marker (amber) and a drop-off
// marker (red), each a MapItem copying a disc icon. Both templates and their icons live in
// a TemplateStore on "Marker Templates", so they last as long as the scene. The bus's own
// icon (white) is kept there too.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class MapItem;

struct GameplayMarkers {
  MapItem* pick = nullptr;
  MapItem* drop = nullptr;
  engine::SceneObject* busIcon = nullptr;

  static GameplayMarkers Build(engine::Scene& scene);
};

}  // namespace game
