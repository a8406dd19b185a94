#pragma once
// A wider copy of a world line for the minimap alone. A line's width is in world units, so
// the route line that reads well from the chase camera is a thread seen from the map's
// height: this copies the source line's points, as they change, into a line of its own on
// the map-only layer, its widths scaled. The main camera must leave that layer out of its
// culling mask (MinimapView::kMapOnlyLayer), and the source line may then be kept off the
// minimap by a layer the minimap camera leaves out.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class LineRenderer;

class MinimapLine : public Component {
 public:
  Ref<LineRenderer> Source;
  float WidthScale = 4.0f;

  // The copy, made on the same object when the component starts.
  LineRenderer* Copy() const { return copy_.Get(); }

  void OnFirstFrame() override;
  void OnLateUpdate() override;

 private:
  void Sync();

  Ref<LineRenderer> copy_;
  std::uint64_t copiedVersion_ = 0;
};

}  // namespace engine
