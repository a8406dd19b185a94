/*
 * Keeps a second LineRenderer in step with a source line on every late update, copying its points
 * and scaled widths only when the source's version number has changed.
 */
#include "engine/minimap/MinimapLine.h"

#include "engine/core/SceneObject.h"
#include "engine/minimap/MinimapView.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void MinimapLine::OnFirstFrame() {
  LineRenderer* copy = GetComponent<LineRenderer>();
  // Source may sit on this same object; the copy must be a different renderer, or the scaled
  // widths would be written back to the source itself.
  if (copy == nullptr || copy == Source.Get()) copy = &Object().AddComponent<LineRenderer>();
  copy->Layer(MinimapView::kMapOnlyLayer);
  copy_ = copy;
  copiedVersion_ = 0;
  Sync();
}

void MinimapLine::OnLateUpdate() { Sync(); }

void MinimapLine::Sync() {
  const LineRenderer* source = Source.Get();
  LineRenderer* copy = copy_.Get();
  if (source == nullptr || copy == nullptr) return;
  // The material is shared, so a recolour of the route shows on the map at once.
  if (copy->SharedMaterial() != source->SharedMaterial())
    copy->SharedMaterial(source->SharedMaterial());
  if (source->Version() == copiedVersion_) return;
  copy->UseWorldSpace(source->UseWorldSpace());
  copy->SetPositions(source->Positions());
  copy->StartWidth(source->StartWidth() * WidthScale);
  copy->EndWidth(source->EndWidth() * WidthScale);
  copiedVersion_ = source->Version();
}

}  // namespace engine
