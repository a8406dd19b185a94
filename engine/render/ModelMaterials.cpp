/*
 * Hands out one material per exact colour and shading, made on first request and kept by a static
 * map.
 */
#include "engine/render/ModelMaterials.h"

#include <map>
#include <tuple>

namespace engine {

std::shared_ptr<Material> ModelMaterials::Get(Vec4 color, Shading shading) {
  using Key = std::tuple<float, float, float, float, int>;
  static std::map<Key, std::shared_ptr<Material>> materials;
  const Key key{color.r, color.g, color.b, color.a, static_cast<int>(shading)};
  // A new key inserts a null pointer, which is filled in through this reference.
  std::shared_ptr<Material>& material = materials[key];
  if (!material) {
    material = std::make_shared<Material>("model", color, shading, color.a < 1.0f);
  }
  return material;
}

}  // namespace engine
