/*
 * Gives a scene object an icon on the minimap and steers it from outside. The first frame
 * instantiates the template in the icon area and hands delay, circle and removal to the copy's
 * MinimapIcon; every update then projects the target through the map camera, clamps the result to
 * the area or the compass rim, and eases the size. The public calls reach the icon through
 * cacheItem, so they work only once the copy has been made.
 */
#include "engine/minimap/MinimapMarker.h"

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MinimapIcon.h"
#include "engine/minimap/MinimapProjection.h"
#include "engine/minimap/MinimapView.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A failed search is not remembered: the scene is searched again on each call until a minimap
// turns up, and the result is then kept.
MinimapView* MinimapMarker::MiniMap() {
  if (_minimap == nullptr && Object().GetScene() != nullptr) {
    _minimap = MinimapView::Find(*Object().GetScene());
  }
  return _minimap.Get();
}

MinimapIcon* MinimapMarker::IconComponent() const {
  const SceneObject* copy = cacheItem.Get();
  return copy != nullptr ? copy->GetComponent<MinimapIcon>() : nullptr;
}

// The icon is made only here, so the minimap must be built and wired by the marker's first frame.
void MinimapMarker::OnFirstFrame() {
  const MinimapView* view = MiniMap();
  if (view != nullptr && view->HasUiRoot() && view->IconArea() != nullptr) {
    CreateIcon();
  } else {
    Log("You need a MiniMap in scene for use MiniMap Items.");
  }
}

void MinimapMarker::CreateIcon() {
  const SceneObject* original = GraphicTemplate.Get();
  MinimapView* view = MiniMap();
  UiRect* area = view != nullptr ? view->IconArea() : nullptr;
  if (original == nullptr || area == nullptr) {
    LogWarning("The marker {} has no icon template.", Object().Name());
    return;
  }
  RectRoot = area;
  SceneObject& copy = Object().GetScene()->Instantiate(*original, &area->Object());
  cacheItem = copy;
  Image* graphic = copy.GetComponentInChildren<Image>(true);
  Graphic = graphic;
  // IconColor goes with Icon: when Icon is empty the template keeps both its own picture and its
  // own colour.
  if (graphic != nullptr && !Icon.Empty()) {
    graphic->Sprite(Icon);
    graphic->Color(IconColor);
  }
  // Area positions are measured from its centre.
  if (auto* rect = copy.GetComponent<UiRect>()) {
    rect->Anchor(Vec2(0.5f));
    rect->AnchoredPosition(Vec2(0.0f));
  }
  if (graphic != nullptr) graphic->RaycastTarget(isInteractable);
  if (Target == nullptr) Target = GetTransform();
  if (m_Effect != IconEffect::None) {
    if (auto* animator = copy.GetComponent<Animator>()) {
      animator->SetInteger("Type", m_Effect == IconEffect::Pulsing ? 2 : 1);
    }
  }
  MinimapIcon* icon = copy.GetComponent<MinimapIcon>();
  // A template may already carry a MinimapIcon; that one is reused, so the copy does not end up
  // with two.
  if (icon == nullptr) icon = &copy.AddComponent<MinimapIcon>();
  icon->ShowAfter(RenderDelay);
  if (ShowCircleArea) CircleAreaRect = icon->SetCircle(CircleAreaRadius, CircleAreaColor);
}

void MinimapMarker::OnUpdate() { Place(); }

void MinimapMarker::Place() {
  Transform* target = Target.Get();
  Image* graphic = Graphic.Get();
  MinimapView* view = MiniMap();
  if (target == nullptr || graphic == nullptr || view == nullptr) return;
  const Camera* camera = view->MapCamera();
  auto* rect = graphic->GetComponent<UiRect>();
  if (camera == nullptr || rect == nullptr) return;
  const Transform* followed = view->Target();

  // Moves the marker before the target is read, because Target may be the marker's own transform.
  if (isHoofdPunt && followed != nullptr) {
    GetTransform().Position(followed->TransformPoint(followed->Forward() * 100.0f));
  }
  Vec3 point = target->Position();
  // The target's height is dropped before OffSet is added, so OffSet.y alone sets the height of
  // the projected point.
  point.y = 0.0f;
  point += OffSet;
  const Vec2 area = view->AreaSize();
  const Vec2 unclamped = ViewportToArea(Vec2(camera->WorldToViewportPoint(point)), area);
  position = OffScreen ? ClampToArea(unclamped, area, BorderOffScreen) : unclamped;

  float size = Size;
  if (view->CompassRotation()) {
    const Vec3 from =
        followed != nullptr ? followed->Position() : camera->GetTransform().Position();
    // In the camera's own axes x runs across the map and y up it; the view looks straight down, so
    // a height difference falls into z, which Vec2 drops.
    const Vec2 direction(camera->GetTransform().InverseTransformDirection(point - from));
    Vec2 rim;
    // On a turning map the rim applies whatever OffScreen says. With the target at the followed
    // object's own spot there is no direction, and the icon stays where it was projected.
    if (CompassRim(direction, view->CompassSize(), rim) &&
        PastCompassRim(position, direction, rim)) {
      position = rim;
      size = OffScreenSize;
    }
  } else if (OnAreaBorder(position, area, BorderOffScreen)) {
    // The border test is exact, so with OffScreen off an icon beyond the edge keeps Size.
    size = OffScreenSize;
  }

  rect->AnchoredPosition(position);
  // The circle takes the unclamped position: it stays round the target's real place while the icon
  // clings to the border.
  if (UiRect* circle = CircleAreaRect.Get()) circle->AnchoredPosition(unclamped);
  const float dt = GetEngine().GetTime().DeltaTime();
  // Going from 20 to 10 in a frame of 0.016 s closes 8 * 0.016 = 0.128 of the gap, giving 18.72.
  rect->SizeDelta(
      EaseToward(rect->SizeDelta(), Vec2(size * view->IconMultiplier()), kSizeEaseRate, dt));

  Transform& iconTransform = graphic->GetTransform();
  if (view->IconsAlwaysFacingFront()) {
    iconTransform.LocalRotation(glm::normalize(Quat(1.0f, target->Rotation().x, 0.0f, 0.0f)));
  } else {
    const float turn = camera->GetTransform().EulerAngles().y - target->EulerAngles().y;
    iconTransform.LocalRotation(EulerRotation({0.0f, 0.0f, turn}));
  }
}

// `inmediate` wins over DeathIcon; without it, an empty DeathIcon means a plain fade.
void MinimapMarker::DestroyItem(bool inmediate) {
  MinimapIcon* icon = IconComponent();
  if (icon == nullptr) {
    Log("Graphic Item of {} not exist in scene", Object().Name());
    return;
  }
  if (inmediate || DeathIcon.Empty()) {
    icon->Remove(inmediate);
  } else {
    icon->RemoveAfter(DeathIcon);
  }
}

void MinimapMarker::SetIcon(const UiSprite& ico) {
  MinimapIcon* icon = IconComponent();
  if (icon == nullptr) {
    LogWarning("You can't set a icon before create the item.");
    return;
  }
  icon->ChangeImage(ico);
}

// The rectangle is kept because Place() moves the circle through it.
void MinimapMarker::SetCircleArea(float radius, Vec4 AreaColor) {
  MinimapIcon* icon = IconComponent();
  if (icon == nullptr) {
    Log("There is no item to draw a circle round.");
    return;
  }
  CircleAreaRect = icon->SetCircle(radius, AreaColor);
}

void MinimapMarker::HideCircleArea() {
  if (MinimapIcon* icon = IconComponent()) icon->HideCircle();
  CircleAreaRect.Reset();
}

// Only the copy is switched off; the marker goes on placing it, so its position is current when it
// is shown again.
void MinimapMarker::HideItem() {
  if (SceneObject* copy = cacheItem.Get()) {
    copy->SetActive(false);
  } else {
    Log("There is no item to disable.");
  }
}

void MinimapMarker::ShowItem() {
  if (SceneObject* copy = cacheItem.Get()) {
    copy->SetActive(true);
    if (MinimapIcon* icon = IconComponent()) icon->FullVisibility();
  } else {
    Log("There is no item to active.");
  }
}

void MinimapMarker::OnDestroy() {
  if (DestroyWithObject) DestroyItem(true);
}

}  // namespace engine
