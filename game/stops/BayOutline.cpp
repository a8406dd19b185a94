/*
 * Draws a rectangular frame of four thin bars around a bay and shows it while that bay is the
 * target and the bus is near. BuildFrame makes the frame hidden; OnUpdate then switches it by the
 * platform's target flag and the distance to the bus, which Bus looks up when first needed.
 */
#include "game/stops/BayOutline.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"

namespace game {

BayOutline::BayOutline() = default;
BayOutline::BayOutline(const BayOutline& other) = default;
BayOutline::~BayOutline() = default;

engine::SceneObject& BayOutline::BuildFrame(engine::SceneObject& parent, engine::Vec3 centre,
                                            engine::Vec2 footprint) {
  engine::SceneObject& frame = parent.CreateChild("Bay Outline");
  frame.GetTransform().LocalPosition(centre);
  const auto mesh = engine::MeshFactory::UnitBox();
  const auto material = engine::ModelMaterials::Get(kColor, engine::Shading::Unlit);
  // Bars are centred on the footprint's edges: a 4 by 14 footprint puts the sides at x -2 and 2
  // and the ends at z -7 and 7. The ends are one bar width longer than the footprint, half at each
  // corner, to reach the outer faces of the sides.
  const float x = footprint.x * 0.5f;
  const float z = footprint.y * 0.5f;
  constexpr float kHeight = 0.06f;
  struct Bar {
    const char* name;
    engine::Vec3 at;
    engine::Vec3 size;
  };
  // The long sides run the bay's length; the ends close it over the full width.
  const Bar bars[] = {
      {"Outline Left", {-x, 0.0f, 0.0f}, {kBarWidth, kHeight, footprint.y}},
      {"Outline Right", {x, 0.0f, 0.0f}, {kBarWidth, kHeight, footprint.y}},
      {"Outline Back", {0.0f, 0.0f, -z}, {footprint.x + kBarWidth, kHeight, kBarWidth}},
      {"Outline Front", {0.0f, 0.0f, z}, {footprint.x + kBarWidth, kHeight, kBarWidth}},
  };
  for (const Bar& bar : bars) {
    engine::SceneObject& part = frame.CreateChild(bar.name);
    part.GetTransform().LocalPosition(bar.at);
    part.GetTransform().LocalScale(bar.size);
    part.AddComponent<engine::MeshRenderer>(mesh, material);
  }
  frame.SetActive(false);
  return frame;
}

// A search that finds nothing is repeated on the next call, so the bus may join the scene later
// than the bay. Null without a scene or a bus.
BusManager* BayOutline::Bus() {
  if (!_bus) {
    if (engine::Scene* scene = Object().GetScene()) _bus = scene->FindObjectOfType<BusManager>();
  }
  return _bus.Get();
}

bool BayOutline::Showing() const {
  const engine::SceneObject* outline = _outline.Get();
  return outline != nullptr && outline->ActiveSelf();
}

void BayOutline::OnUpdate() {
  engine::SceneObject* outline = _outline.Get();
  const BusPlateForm* platform = _plateForm.Get();
  if (outline == nullptr || platform == nullptr) return;
  bool show = false;
  if (platform->IsLocationSelectedForTarget()) {
    // Asked only for the targeted bay, which spares the others the scene search.
    if (const BusManager* bus = Bus()) {
      const engine::Vec3 from = bus->GetTransform().Position();
      show = engine::Distance(from, outline->GetTransform().Position()) <= kShowDistance;
    }
  }
  // Touches the object only when the state changes, not on every update.
  if (show != outline->ActiveSelf()) outline->SetActive(show);
}

}  // namespace game
