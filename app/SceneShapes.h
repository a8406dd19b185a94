#pragma once
// A coloured box drawn from the shared unit box, for the preview scenes' ground, roads and
// buildings.

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace app {

inline engine::SceneObject& AddBox(engine::Scene& scene, const char* name, engine::Vec3 center,
                                   engine::Vec3 size, engine::Vec4 color,
                                   const std::shared_ptr<engine::Material>& material) {
  engine::SceneObject& box = scene.CreateObject(name);
  box.GetTransform().Position(center);
  box.GetTransform().LocalScale(size);
  auto& renderer = box.AddComponent<engine::MeshRenderer>();
  renderer.SharedMesh(engine::MeshFactory::UnitBox());
  renderer.SharedMaterial(material);
  renderer.InstanceColor(color);
  return box;
}

}  // namespace app
