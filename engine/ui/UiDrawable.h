#pragma once
// A component that adds geometry to the interface's draw list where its object is placed.

#include "engine/ui/UiRect.h"

namespace engine {

class UiMeshBuilder;

class UiDrawable {
 public:
  virtual ~UiDrawable() = default;
  virtual void Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const = 0;

 protected:
  UiDrawable() = default;
  UiDrawable(const UiDrawable&) = default;
  UiDrawable& operator=(const UiDrawable&) = default;
};

}  // namespace engine
