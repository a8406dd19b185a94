/*
 * Gathers the enabled renderers under a root by material, combines each group into one mesh in the
 * root's space, and switches the originals off.
 */
#include "engine/render/StaticMerge.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::size_t StaticMerge::Merge(SceneObject& root) {
  // Keyed by the material's pointer: two materials with equal settings stay apart.
  std::map<std::shared_ptr<Material>, std::vector<MeshPart>> parts;
  std::vector<MeshRenderer*> merged;
  const Mat4 toRoot = root.GetTransform().WorldToLocal();
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->Enabled() || !renderer->SharedMesh() || !renderer->SharedMaterial()) continue;
    // Going through the world into the root's space lets the merged mesh follow the root when it
    // moves.
    parts[renderer->SharedMaterial()].push_back({renderer->SharedMesh().get(),
                                                 toRoot * renderer->GetTransform().LocalToWorld(),
                                                 renderer->InstanceColor()});
    merged.push_back(renderer);
  }
  if (merged.empty()) return 0;
  // Made after the search, so the new renderers are not among those being merged.
  SceneObject& holder = root.CreateChild("Merged");
  for (const auto& [material, pieces] : parts) {
    SceneObject& part = holder.CreateChild(material->Name());
    part.AddComponent<MeshRenderer>(MeshFactory::Combine(pieces, root.Name()), material);
  }
  for (MeshRenderer* renderer : merged) renderer->Enabled(false);
  return merged.size();
}

}  // namespace engine
