/*
 * Builds the minimap's icon and marker templates and hands back pointers to them. An icon is a
 * coloured image on a template object; a marker is a second template whose MapItem refers to its
 * icon. The store takes both, and callers get plain pointers that stay good only while the store's
 * object lives.
 */
#include "game/scenes/GameplayMarkers.h"

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/minimap/MinimapSprites.h"
#include "engine/minimap/MinimapView.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/navigation/MapItem.h"
#include "game/scenes/TemplateStore.h"

namespace game {
namespace {

constexpr engine::Vec4 kPickColor{1.0f, 0.72f, 0.1f, 1.0f};
constexpr engine::Vec4 kDropColor{0.95f, 0.2f, 0.16f, 1.0f};
constexpr engine::Vec4 kBusColor{1.0f, 1.0f, 1.0f, 1.0f};
// In icon-area units (the minimap's frame is 350 across).
constexpr float kOnMapSize = 34.0f;
// Smaller than on the map, so a marker held at the border looks different from one that is in
// view: 24 against 34 units.
constexpr float kOnBorderSize = 24.0f;

engine::SceneObject& Icon(TemplateStore& store, const std::string& name, engine::Vec4 color,
                          const engine::UiSprite& sprite = engine::UiSprite::Disc()) {
  std::shared_ptr<engine::SceneObject> icon = engine::SceneObject::CreateTemplate(name);
  icon->AddComponent<engine::UiRect>();
  auto& image = icon->AddComponent<engine::Image>();
  image.Sprite(sprite);
  image.Color(color);
  return store.Keep(std::move(icon));
}

// The icon is kept first because the marker's item refers to it, so both must stay alive together.
MapItem& Marker(TemplateStore& store, const std::string& name, IconType type, engine::Vec4 color) {
  engine::SceneObject& iconTemplate = Icon(store, name + " Icon", color);

  engine::SceneObject& marker = store.Keep(engine::SceneObject::CreateTemplate(name));
  auto& item = marker.AddComponent<MapItem>();
  item._iconType = type;
  item.GraphicTemplate = iconTemplate;
  item.IconColor = color;
  item.Size = kOnMapSize;
  item.OffScreenSize = kOnBorderSize;
  item.OffScreen = true;
  item.RenderDelay = 0.0f;
  return item;
}

}  // namespace

GameplayMarkers GameplayMarkers::Build(engine::Scene& scene) {
  // The store has to come first, since Icon and Marker give it their templates to own.
  auto& store = scene.CreateObject("Marker Templates").AddComponent<TemplateStore>();
  GameplayMarkers markers;
  markers.pick = &Marker(store, "Pick Marker", IconType::Pick, kPickColor);
  markers.drop = &Marker(store, "Drop Marker", IconType::Drop, kDropColor);
  // The bus is an arrow, so the player sees which way it faces on the map.
  markers.busIcon = &Icon(store, "Bus Icon", kBusColor, engine::HeadingArrowSprite());
  return markers;
}

}  // namespace game
