/*
 * Moves a content rectangle behind a window. Drags, wheel turns, glides and NormalizedPosition all
 * hand an offset to MoveContent, the one place that applies the limits, shifts the content and
 * tells listeners. Measure works out both rectangles afresh for each of these, in the window's
 * units. Dragging also builds up velocity_, which OnLateUpdate spends once the drag is over.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

UiRect* ScrollRect::Viewport() const {
  return viewport_ ? viewport_.Get() : GetComponent<UiRect>();
}

bool ScrollRect::Measure(Bounds& bounds) const {
  const UiRect* content = content_.Get();
  const UiRect* viewport = Viewport();
  // Without both rectangles, bounds stays as it was, so callers must stop on false.
  if (content == nullptr || viewport == nullptr) return false;
  const UiPlacement view = viewport->Placement();
  const Rect contentScreen = content->ScreenRect();
  bounds.view = view.rect;
  bounds.content =
      Rect::FromMinMax(view.ToLocal(contentScreen.Min()), view.ToLocal(contentScreen.Max()));
  // Subtracting two converted points cancels the window's position and leaves the scale alone: at
  // two pixels a unit this gives 0.5.
  bounds.unitsPerPixel = view.ToLocal(Vec2(1.0f)) - view.ToLocal(Vec2(0.0f));
  return true;
}

void ScrollRect::MoveContent(Vec2 offset) {
  Bounds bounds;
  if (!Measure(bounds)) return;
  if (!horizontal_) offset.x = 0.0f;
  if (!vertical_) offset.y = 0.0f;
  Vec2 low = bounds.content.Min() + offset;
  const Vec2 size = bounds.content.Size();
  // Held so that the window shows no gap past the content; smaller content sits at the
  // window's top-left.
  for (int axis = 0; axis < 2; ++axis) {
    const float viewLow = bounds.view.Min()[axis];
    const float viewHigh = bounds.view.Max()[axis];
    if (size[axis] <= viewHigh - viewLow) {
      low[axis] = axis == 0 ? viewLow : viewHigh - size[axis];
    } else {
      // For a window from 0 to 100 and content 300 long, the low edge may lie between -200 and 0,
      // so a request for 30 is held at 0. The branch above keeps the lower limit from exceeding
      // the upper one.
      low[axis] = std::clamp(low[axis], viewHigh - size[axis], viewLow);
    }
  }
  const Vec2 moved = low - bounds.content.Min();
  // A push against an edge moves nothing and so calls no listener.
  if (moved == Vec2(0.0f)) return;
  if (UiRect* content = content_.Get())
    content->AnchoredPosition(content->AnchoredPosition() + moved);
  onValueChanged_.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds bounds;
  if (!Measure(bounds)) return Vec2(0.0f);
  Vec2 position(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float slack = bounds.content.Size()[axis] - bounds.view.Size()[axis];
    if (slack > 0.0f)
      position[axis] = (bounds.view.Min()[axis] - bounds.content.Min()[axis]) / slack;
  }
  return glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
}

void ScrollRect::NormalizedPosition(Vec2 position) {
  Bounds bounds;
  if (!Measure(bounds)) return;
  const Vec2 slack = glm::max(bounds.content.Size() - bounds.view.Size(), Vec2(0.0f));
  // The inverse of the getter. Going through MoveContent means that an axis with scrolling
  // switched off stays where it is.
  const Vec2 wanted = bounds.view.Min() - glm::clamp(position, Vec2(0.0f), Vec2(1.0f)) * slack;
  MoveContent(wanted - bounds.content.Min());
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*event*/) {
  dragging_ = true;
  velocity_ = Vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  Bounds bounds;
  if (!Measure(bounds)) return;
  const Vec2 offset = event.delta * bounds.unitsPerPixel;
  MoveContent(offset);
  const float seconds =
      Engine::HasCurrent() ? Engine::Current().GetTime().UnscaledDeltaTime() : 0.0f;
  // Averaging with the previous speed evens out jerky pointer steps: from rest, 10 units in 0.02
  // seconds is 500 a second, of which 250 is taken.
  if (seconds > 0.0f) velocity_ = glm::mix(velocity_, offset / seconds, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) {
  dragging_ = false;
  if (!inertia_) velocity_ = Vec2(0.0f);
}

void ScrollRect::OnScroll(const PointerEvent& event) {
  Vec2 delta = event.scrollDelta;
  // A plain wheel scrolls a sideways-only view sideways.
  if (horizontal_ && !vertical_ && std::fabs(delta.x) < std::fabs(delta.y)) delta.x = delta.y;
  // Turning the wheel away from the player brings earlier content (above, or to the left) in.
  MoveContent(Vec2(delta.x, -delta.y) * kWheelStep * sensitivity_);
  // A wheel turn ends any glide, which would otherwise go on moving the content.
  velocity_ = Vec2(0.0f);
}

void ScrollRect::OnLateUpdate() {
  if (dragging_ || velocity_ == Vec2(0.0f)) return;
  const float seconds = GetEngine().GetTime().UnscaledDeltaTime();
  // Raising the rate to the elapsed seconds makes the slowdown independent of the frame rate: at
  // 0.135, a speed of 1000 is about 135 after one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate_, seconds);
  // Repeated scaling only creeps towards zero, so below one unit a second the glide is ended
  // outright.
  if (glm::length(velocity_) < 1.0f) {
    velocity_ = Vec2(0.0f);
    return;
  }
  MoveContent(velocity_ * seconds);
}

}  // namespace engine
