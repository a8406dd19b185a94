/*
 * Builds the child objects of code-made models: a part gets a local transform and a renderer with
 * a cached material, a pivot only a position, so that whatever hangs under it turns about that
 * point.
 */
#include "engine/render/ModelParts.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"

namespace engine {

SceneObject& AddPart(SceneObject& parent, std::string name, const std::shared_ptr<Mesh>& mesh,
                     Vec4 color, Vec3 position, Vec3 scale, Vec3 eulerDegrees, bool unlit) {
  SceneObject& part = parent.CreateChild(std::move(name));
  Transform& transform = part.GetTransform();
  transform.LocalPosition(position);
  transform.LocalEulerAngles(eulerDegrees);
  transform.LocalScale(scale);
  // Parts of equal colour and shading get the same material object, so changing it through one
  // part changes the others.
  part.AddComponent<MeshRenderer>(
      mesh, ModelMaterials::Get(color, unlit ? Shading::Unlit : Shading::Lit));
  return part;
}

SceneObject& AddPivot(SceneObject& parent, std::string name, Vec3 position) {
  SceneObject& pivot = parent.CreateChild(std::move(name));
  pivot.GetTransform().LocalPosition(position);
  return pivot;
}

}  // namespace engine
