#pragma once
// Materials shared by every model built in code, one per colour and shading, so that the
// parts of all buses and passengers fall into a handful of instanced batches.

#include <memory>

#include "engine/render/Material.h"

namespace engine {

class ModelMaterials {
 public:
  static std::shared_ptr<Material> Get(Vec4 color, Shading shading = Shading::Lit);
};

}  // namespace engine
