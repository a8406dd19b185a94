/*
 * Assembles a playable city scene and returns pointers to its main parts. The helpers build one
 * part each and record it in a shared GameplayScene, which later steps read, so the order in Build
 * matters: the city before the route line, the HUD before the minimap that sits in it, and the
 * director last. A part that could not be made stays null, and the steps that depend on it test
 * for that. Content failures are caught per part, so one bad file does not stop the rest.
 */
#include "game/scenes/GameplaySceneBuilder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/core/Core.h"
#include "engine/minimap/MinimapLine.h"
#include "engine/minimap/MinimapView.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/DrivingPanel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/CenamaticCamera.h"
#include "game/director/GameController.h"
#include "game/director/LevelsCollector.h"
#include "game/director/NavigationRoute.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/TargetEdgeArrow.h"
#include "game/hud/UIController.h"
#include "game/navigation/MapItem.h"
#include "game/navigation/Minimap.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/PlayerTransform.h"
#include "game/navigation/RoadRoute.h"
#include "game/scenes/BusTemplateBuilder.h"
#include "game/scenes/CityMapFile.h"
#include "game/scenes/GameplayBusHookup.h"
#include "game/scenes/GameplayDistanceFeed.h"
#include "game/scenes/GameplayMarkers.h"
#include "game/scenes/GameplaySetUp.h"
#include "game/scenes/PassengerTemplateBuilder.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"
#include "game/stops/CharactersCollector.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

// A hazy afternoon: fog closes in well beyond the chase camera's view of the street.
constexpr Vec4 kFogColor{0.72f, 0.8f, 0.88f, 1.0f};
constexpr float kFogStart = 180.0f;
constexpr float kFogEnd = 650.0f;
constexpr float kChaseHeight = 6.5f;
constexpr float kChaseDistance = 14.0f;
constexpr float kChaseLookHeight = 0.6f;
// The minimap shows about 220 m of the city round the bus.
constexpr float kMinimapHalfHeight = 110.0f;
// The map's copy of the route line: the world line is already wide for a car's view.
constexpr float kMapLineWidthScale = 0.6f;

// Returns the sun's object because the scene set-up needs it as the daylight half of its two light
// setups.
engine::SceneObject& BuildSun(engine::Scene& scene) {
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().EulerAngles(Vec3(52.0f, -35.0f, 0.0f));
  auto& light = sun.AddComponent<engine::Light>();
  light.Fog(true);
  light.FogColor(kFogColor);
  light.FogStart(kFogStart);
  light.FogEnd(kFogEnd);
  return sun;
}

// Every catalogue bus follows the road nodes it drives over: the route tracker goes on the
// template's root, its trigger the template's route box. Templates are process-wide, so a
// second gameplay scene finds them equipped already.
void EquipRouteTrackers(SharedVehicalInfo& catalogue) {
  // Runs before the loop, which reads each entry's bus object.
  BusTemplateBuilder::AttachTemplates(catalogue);
  for (SharedVehicalInfo::Vehical& entry : catalogue.VehicalList()) {
    engine::SceneObject* bus = entry.VechicalObject().get();
    // Skips entries that have no bus object. An existing PlayerTransform marks a template as
    // equipped, so building again does not stack a second tracker on it.
    if (bus == nullptr || bus->GetComponent<PlayerTransform>() != nullptr) continue;
    auto& tracker = bus->AddComponent<PlayerTransform>();
    // A bus without a child of this name still gets a tracker, only with no trigger set.
    if (engine::SceneObject* trigger = bus->FindChild("Route Trigger")) {
      tracker.PlayerPathTrigger(trigger->GetComponent<engine::BoxCollider>());
    }
  }
}

// The graph object must already belong to a scene, as its scene pointer is used unchecked. The
// line becomes a child of that object.
engine::LineRenderer& BuildRouteLine(engine::SceneObject& graphObject, NavigationGraph& graph) {
  engine::Scene& scene = *graphObject.GetScene();
  engine::SceneObject& lineObject = scene.CreateObject("Route Line", &graphObject);
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.Layer(GameplaySceneBuilder::kRouteLineLayer);
  line.StartWidth(NavigationGraph::kRouteLineWidth);
  line.EndWidth(NavigationGraph::kRouteLineWidth);
  // Assigned before OnCreate, which works on this line when it sets the material.
  graph.lineRenderer = line;
  graph.OnCreate();  // gives the line its green material
  // The route on the road, for the chase camera only (the minimap has the line).
  graph.roadRoute = RoadRoute::Build(graphObject, GameplaySceneBuilder::kRoadRouteLayer);
  return line;
}

// Sets up the camera that chases the bus and a separate cinematic one, which is given the chase
// camera's object so that it can switch it.
void BuildCameras(engine::Scene& scene, GameplayScene& built) {
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.GetTransform().Position(Vec3(0.0f, 8.0f, -15.0f));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags(engine::CameraClearFlags::Skybox);
  camera.Sky(engine::SkyColors::Day());
  // 650 + 100 = 750, so the far plane lies beyond the point where fog is complete and distant
  // blocks fade out before they would be clipped.
  camera.FarClipPlane(kFogEnd + 100.0f);
  // The inverted mask clears just the map-only layer and the route line's layer, bit 9. Layer 10,
  // the route on the road, stays visible here.
  camera.CullingMask(~((1u << engine::MinimapView::kMapOnlyLayer) |
                       (1u << GameplaySceneBuilder::kRouteLineLayer)));
  built.camera = &camera;
  built.chase = &cameraObject.AddComponent<engine::ChaseCamera>();
  // A little higher than the default and looking lower, so the bus sits above the speed
  // gauge and the street ahead shows.
  built.chase->Height(kChaseHeight);
  built.chase->Distance(kChaseDistance);
  built.chase->LookHeight(kChaseLookHeight);
  built.cinematic = &scene.CreateObject("Cinematic Camera").AddComponent<CenamaticCamera>();
  built.cinematic->ChaseCameraObject = &cameraObject;
}

// The map turns with the bus unless the player chose north up in the settings.
void BuildMinimap(engine::Scene& scene, GameplayScene& built, const SharedPref& prefs) {
  // The HUD must be built by now. Without a reserved area there is no minimap, and minimap,
  // minimapFollower and mapLine stay null.
  engine::UiRect* area = built.hud.minimapArea;
  if (area == nullptr) return;
  engine::MinimapLayout layout;
  // A centred anchor, no margin and the area's own size make the map fill the space the HUD
  // reserved.
  layout.anchor = engine::Vec2(0.5f);
  layout.margin = engine::Vec2(0.0f);
  layout.size = area->SizeDelta();
  layout.orthographicSize = kMinimapHalfHeight;
  engine::MinimapView& view = engine::MinimapView::Build(scene, area->Object(), layout);
  // The preference is the opposite of the setting: north up stored as true turns the rotation off.
  view.CompassRotation(!prefs.GetBool(PrefKeys::MinimapNorthUp));
  // On the turning map far markers cling to the map's edge, as they do north up.
  view.CompassSize(std::min(layout.size.x, layout.size.y) - 1.0f);
  if (engine::Camera* mapCamera = view.MapCamera()) {
    // Hides layers 9 and 10. The map shows the route through the MinimapLine copy made below, so
    // drawing either source as well would double it.
    mapCamera->CullingMask(~((1u << GameplaySceneBuilder::kRouteLineLayer) |
                             (1u << GameplaySceneBuilder::kRoadRouteLayer)));
    // The game's own follower glides the map's camera after the bus; the view only keeps
    // the followed object for the markers.
    view.FollowsTarget(false);
    // Starts above the world's origin at the view's height; the Minimap component added next moves
    // it from there.
    mapCamera->GetTransform().Position(Vec3(0.0f, view.Height(), 0.0f));
    built.minimapFollower = &mapCamera->Object().AddComponent<Minimap>();
  }
  built.minimap = &view;
  // Needs the route line from BuildRouteLine. The copy sits on the same object as its source and
  // draws at 0.6 of the line's width.
  if (built.routeLine != nullptr) {
    auto& copy = built.routeLine->Object().AddComponent<engine::MinimapLine>();
    copy.Source = built.routeLine;
    copy.WidthScale = kMapLineWidthScale;
    built.mapLine = &copy;
  }
}

// Only hands over pointers already in `built` and `assets`, so a part made after this call would
// not reach the director. Missing parts are passed on as null, except the buttons and the route,
// which are left unset.
void WireDirector(engine::Scene& scene, GameplayScene& built, const GameplayHudAssets& assets) {
  auto& director = scene.CreateObject("Game Controller").AddComponent<GameController>();
  director._gameVariables = assets.globals;
  director._prefController = assets.prefs;
  director._timer = assets.timer;
  if (built.hud.driving != nullptr) director._mobileButtons = built.hud.driving->Buttons();
  director._chaseCamera = built.chase;
  director._cameraSwitch = built.cinematic;
  director._vehicalsInstanceManager = built.vehicals;
  director._uiController = built.hud.display;
  director._levelInstanceManager = built.levels;
  director._characterInstanceManager = built.passengers;
  director._platformInstanceManager = built.platforms;
  if (built.route != nullptr) director._navigationGraph.Set(built.route);
  director._miniMap = built.minimap;
  director._pickLocationIcon = built.pickMarker;
  director._dropLocationIcon = built.dropMarker;
  built.director = &director;
}

}  // namespace

GameplayScene GameplaySceneBuilder::Build(engine::Scene& scene, GameplayHudAssets assets,
                                          SharedVehicalInfo* catalogue) {
  GameplayScene built;
  // Lives until Build returns, so the objects created below fall within one batch.
  engine::Scene::BuildBatch batch(scene);
  built.setUp = &GameplaySetUp::Build(scene, BuildSun(scene));

  // If loading or building throws, the assignment never happens and built.city keeps its default
  // state. The null checks further down then leave out the platforms, the route and the distance
  // feed.
  try {
    built.city =
        CityBuilder::Build(scene, CityMapFile::LoadShipped(), PlatformTemplateBuilder::Load());
  } catch (const std::exception& error) {
    engine::LogError("the city could not be built: {}", error.what());
  }
  if (built.city.platforms != nullptr) {
    built.platforms = &built.city.platforms->AddComponent<PlatformInstanceManager>();
  }
  // Comes before BuildMinimap, which copies this line onto the map.
  if (built.city.graphObject != nullptr && built.city.graph != nullptr) {
    built.routeLine = &BuildRouteLine(*built.city.graphObject, *built.city.graph);
  }

  engine::SceneObject& levelsObject = scene.CreateObject("Levels");
  built.levels = &levelsObject.AddComponent<LevelsCollector>();
  // Set before the levels are read, so the collector has the platform manager while ReadAuthored
  // runs.
  built.levels->_platformInstanceManager = built.platforms;
  // Without platforms the levels file is not opened, but the collector still exists and the
  // director can be wired to it.
  if (built.platforms != nullptr) {
    try {
      ContentFile::LoadWith(ContentDirectory() / "levels" / "levels.json",
                            [&](const ContentFile& file) { built.levels->ReadAuthored(file); });
    } catch (const std::exception& error) {
      engine::LogError("the levels could not be read: {}", error.what());
    }
  }

  // The vehicle manager is given the catalogue's address, so a catalogue passed in by the caller
  // must outlive the manager's use of it.
  SharedVehicalInfo& buses = catalogue != nullptr ? *catalogue : SharedVehicalInfo::Instance();
  EquipRouteTrackers(buses);
  engine::SceneObject& vehiclesObject = scene.CreateObject("Vehicles");
  built.vehicals = &vehiclesObject.AddComponent<VehicalsInstanceManager>();
  built.vehicals->_vehicalInfo = &buses;

  engine::SceneObject& passengersObject = scene.CreateObject("Passengers");
  built.passengers = &passengersObject.AddComponent<CharactersCollector>();
  try {
    // Load is evaluated before Equip is entered, so a file that fails to read leaves the
    // collector's lists untouched.
    PassengerTemplateBuilder::Equip(*built.passengers, PassengerTemplateBuilder::Load());
  } catch (const std::exception& error) {
    engine::LogError("the passengers could not be read: {}", error.what());
  }

  // The route component shares the graph's object and needs the vehicle manager, which is why it
  // is added only after the vehicles.
  if (built.city.graphObject != nullptr) {
    built.route = &built.city.graphObject->AddComponent<NavigationRoute>();
    built.route->_graph = built.city.graph;
    built.route->_vehicals = built.vehicals;
  }

  BuildCameras(scene, built);
  built.hud = GameplayHudBuilder::Build(scene, assets);
  // Falls back to the process-wide preferences when the caller gave none, because BuildMinimap
  // takes a reference and reads the north-up setting at once.
  BuildMinimap(scene, built, assets.prefs != nullptr ? *assets.prefs : SharedPref::Instance());
  if (TargetEdgeArrow* edge = built.hud.edgeArrow) {
    edge->_camera = built.camera;
    edge->_platforms = built.city.platforms;
  }
  const GameplayMarkers markers = GameplayMarkers::Build(scene);
  built.pickMarker = markers.pick;
  built.dropMarker = markers.drop;

  // Placed after the cameras, HUD, minimap and markers because it collects a piece from several of
  // them: the follower, the bus icon, the buttons and the dashboard.
  auto& hookup = vehiclesObject.AddComponent<GameplayBusHookup>();
  hookup._vehicals = built.vehicals;
  hookup._busIcon = markers.busIcon;
  hookup._minimapFollower = built.minimapFollower;
  if (built.hud.driving != nullptr) hookup._buttons = built.hud.driving->Buttons();
  if (built.hud.canvas != nullptr) {
    hookup._dashboard = built.hud.canvas->Object().GetComponentInChildren<engine::Dashboard>(true);
  }

  // BuildRouteLine made this route. The feed goes on the route's own object.
  if (built.city.graph != nullptr && built.city.graph->roadRoute) {
    built.roadRoute = built.city.graph->roadRoute.Get();
    auto& feed = built.roadRoute->Object().AddComponent<GameplayDistanceFeed>();
    feed._route = built.roadRoute;
    // May be null, in which case the feed writes to the process-wide "DistanceToTarget".
    feed._distance = assets.distance;
  }

  WireDirector(scene, built, assets);
  return built;
}

}  // namespace game
