#pragma once
// The walk over a scene's interface that drawing and touches share: every active object
// below the enabled root canvases, in drawing order (canvases by sorting order, then the
// hierarchy, parents before children), with its placement on the screen and its clip.

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scene;
class SceneObject;

struct UiVisit {
  const SceneObject& object;
  UiPlacement placement;
  // Screen rectangle outside which nothing of this object shows; none: unclipped.
  std::optional<Rect> clip;
};

void ForEachUiObject(const Scene& scene, Vec2 screenPixels,
                     const std::function<void(const UiVisit&)>& visit);

}  // namespace engine
