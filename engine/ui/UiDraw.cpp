/*
 * Rebuilds the draw list from empty: the enabled UiDrawable components of each visited object add
 * geometry under that object's clip and turn, and the labels follow. The builder appends, so
 * visiting order becomes drawing order.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/Scene.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void BuildUiDrawList(Scene& scene, glm::vec2 screenPixels, UiDrawList& out) {
  out.Clear();
  UiMeshBuilder mesh(out, screenPixels);
  ForEachUiObject(scene, screenPixels, [&](const UiVisit& visit) {
    mesh.Clip(visit.clip);
    mesh.Turn(visit.placement.position, visit.placement.rotation);
    for (std::size_t i = 0; i < visit.object.ComponentCount(); ++i) {
      const Component& component = visit.object.ComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      if (const auto* drawable = dynamic_cast<const UiDrawable*>(&component)) {
        drawable->Populate(mesh, visit.placement);
      }
    }
  });
  // The builder keeps its clip and turn until they are replaced, so the last object's would
  // otherwise apply to the labels.
  mesh.Clip(std::nullopt);
  mesh.Turn(Vec2(0.0f), 0.0f);
  GuiLabel::Populate(mesh, screenPixels);
}

}  // namespace engine
