/*
 * Sorts the enabled root canvases and walks each one depth first, visiting an object before its
 * children. Placement and clip are passed down the recursion, so each placement comes from its
 * parent's without climbing the hierarchy again.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

void Visit(const SceneObject& object, const UiPlacement& placement, std::optional<Rect> clip,
           const std::function<void(const UiVisit&)>& visit) {
  visit(UiVisit{object, placement, clip});
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
    const Rect own = placement.WorldRect();
    // Set after the visit, so a mask clips its descendants but not itself; nested masks narrow the
    // clip to their overlap.
    clip = clip ? clip->Intersect(own) : own;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    // Skips the whole subtree, not just this child.
    if (!child.ActiveSelf()) continue;
    const UiRect* rect = child.GetComponent<UiRect>();
    Visit(child, rect != nullptr ? rect->PlaceIn(placement) : placement, clip, visit);
  }
}

}  // namespace

void ForEachUiObject(const Scene& scene, Vec2 screenPixels,
                     const std::function<void(const UiVisit&)>& visit) {
  std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
  std::erase_if(canvases,
                [](const Canvas* canvas) { return !canvas->Enabled() || !canvas->IsRoot(); });
  // Stable, so canvases of equal order keep the order they were found in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  for (const Canvas* canvas : canvases) {
    Visit(canvas->Object(), canvas->PlacementOn(screenPixels), std::nullopt, visit);
  }
}

}  // namespace engine
