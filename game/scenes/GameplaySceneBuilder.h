#pragma once
// Builds the gameplay scene (kGameplayScene in game/state/SceneList.h) from content:
//
//   Sun                  the daylight, with distance fog; "Night Lights" beside it
//   Scene Set-Up         MainController: day and night skies, the two light setups
//                        (GameplaySetUp); the daylight is the one left on
//   City                 ground, roads, the road graph, blocks and the platforms
//                        (CityBuilder); the platform pool sits on "City/Platforms"
//     Road Graph         + NavigationRoute (the director's route), "Route Line" and
//                        "Road Route" (the route on the road, feeding the HUD's distance)
//   Levels               LevelsCollector, read from content/levels/levels.json
//   Vehicles             VehicalsInstanceManager on the catalogue, whose templates carry the
//                        route tracker; GameplayBusHookup hands the spawned bus the driving
//                        controls
//   Passengers           CharactersCollector with the passenger templates
//   Main Camera          Camera (sky) + ChaseCamera; "Cinematic Camera" switches it
//   HUD                  GameplayHudBuilder, the minimap in its reserved area, its camera
//                        glided after the bus by Minimap
//   Markers              the pick-up and drop-off marker templates, kept in a TemplateStore
//   Game Controller      the director, every field wired
//
// The director starts on the first frame; nothing else needs to be called.

#include "game/hud/GameplayHudBuilder.h"
#include "game/scenes/CityBuilder.h"

namespace engine {
class Camera;
class ChaseCamera;
class LineRenderer;
class MinimapLine;
class MinimapView;
class Scene;
}  // namespace engine

namespace game {

class CenamaticCamera;
class CharactersCollector;
class GameController;
class LevelsCollector;
class MainController;
class MapItem;
class Minimap;
class NavigationRoute;
class PlatformInstanceManager;
class RoadRoute;
class SharedVehicalInfo;
class VehicalsInstanceManager;

// What the builder made, for the app's tools, the tests and the benchmarks.
struct GameplayScene {
  // The scene set-up: its skies and its light setups.
  MainController* setUp = nullptr;
  CityBuilder::World city;
  GameplayHud hud;
  PlatformInstanceManager* platforms = nullptr;
  LevelsCollector* levels = nullptr;
  VehicalsInstanceManager* vehicals = nullptr;
  CharactersCollector* passengers = nullptr;
  NavigationRoute* route = nullptr;
  engine::LineRenderer* routeLine = nullptr;
  RoadRoute* roadRoute = nullptr;
  engine::MinimapLine* mapLine = nullptr;
  engine::MinimapView* minimap = nullptr;
  // On the minimap's camera: glides it after the bus.
  Minimap* minimapFollower = nullptr;
  engine::Camera* camera = nullptr;
  engine::ChaseCamera* chase = nullptr;
  CenamaticCamera* cinematic = nullptr;
  MapItem* pickMarker = nullptr;
  MapItem* dropMarker = nullptr;
  GameController* director = nullptr;
};

class GameplaySceneBuilder {
 public:
  // The route line's layer: the source of the minimap's wider copy (drawn on
  // MinimapView::kMapOnlyLayer), seen by neither camera; 30 m up, it would hang over the
  // street in the chase view, where the route on the road shows the way instead.
  static constexpr int kRouteLineLayer = 9;
  // The route on the road: the main camera's only.
  static constexpr int kRoadRouteLayer = 10;

  // Shared assets left null are the process-wide ones. Content errors are logged and leave
  // the part that failed out of the scene.
  static GameplayScene Build(engine::Scene& scene, GameplayHudAssets assets = {},
                             SharedVehicalInfo* catalogue = nullptr);
};

}  // namespace game
