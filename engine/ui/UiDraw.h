#pragma once
// Turns a scene's interface into the renderer's draw list for this frame: every enabled
// image, text and text field caret below the active canvases, in drawing order, then the
// frame's immediate-mode labels.

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;

void BuildUiDrawList(Scene& scene, glm::vec2 screenPixels, UiDrawList& out);

}  // namespace engine
