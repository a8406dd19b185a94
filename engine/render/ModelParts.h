#pragma once
// Small helpers for models built in code: a named child object carrying one of the shared
// unit shapes, placed, turned and scaled.

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace engine {

SceneObject& AddPart(SceneObject& parent, std::string name, const std::shared_ptr<Mesh>& mesh,
                     Vec4 color, Vec3 position, Vec3 scale, Vec3 eulerDegrees = Vec3(0.0f),
                     bool unlit = false);
// An empty child object (a pivot or an assembly).
SceneObject& AddPivot(SceneObject& parent, std::string name, Vec3 position);

}  // namespace engine
