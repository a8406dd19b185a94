/*
 * Builds the minimap's camera and interface and keeps them in step with the followed object.
 * Build() creates the objects and hands them over through Wire(), which also gives the image its
 * picture. After that, the first frame and every late update run the same three steps: turn and
 * move the camera, put the north badge where that camera sees north, and refresh the picture if
 * the texture has changed. Markers use the camera and the icon area's size from here to place
 * their icons.
 */
#include "engine/minimap/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/minimap/MinimapProjection.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// The "N" badge: a dark disc with a white letter, a little inside the map's edge.
constexpr float kNorthSide = 34.0f;
// Half the badge plus a gap: 34 * 0.5 + 4 = 21 units from the map's edge to the badge's centre.
constexpr float kNorthInset = kNorthSide * 0.5f + 4.0f;
constexpr Vec4 kNorthDisc{0.07f, 0.1f, 0.16f, 0.9f};

UiRect& BuildNorth(Scene& scene, SceneObject& frame) {
  UiRect& north = UiRect::Create(scene, &frame, "North");
  // Anchor and pivot are both central because PlaceNorth() gives positions measured from the
  // area's centre to the badge's centre.
  north.Anchor(Vec2(0.5f));
  north.Pivot(Vec2(0.5f));
  north.SizeDelta(Vec2(kNorthSide));
  auto& disc = north.Object().AddComponent<Image>();
  disc.Sprite(UiSprite::Disc());
  disc.Color(kNorthDisc);
  disc.RaycastTarget(false);
  UiRect& letterRect = UiRect::Create(scene, &north.Object(), "North Letter");
  letterRect.Stretch();
  auto& letter = letterRect.Object().AddComponent<Text>();
  letter.Content("N");
  letter.FontSize(static_cast<int>(kNorthSide * 0.7f));
  letter.Alignment(TextAnchor::MiddleCenter);
  letter.Font(FontStyle::Bold);
  letter.RaycastTarget(false);
  return north;
}

}  // namespace

MinimapView& MinimapView::Build(Scene& scene, SceneObject& hud, const MinimapLayout& layout) {
  const float longer = std::max(layout.size.x, layout.size.y);
  // Scales a frame side to texture pixels, so the longer one gets textureSize: a 320 by 160 frame
  // with 256 gives 256 by 128. The floor of 1 keeps a very thin frame from asking for a texture
  // with no pixels.
  const auto side = [&](float length) {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<float>(layout.textureSize) * length / longer)));
  };
  SceneObject& cameraObject = scene.CreateObject("MinimapCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.Orthographic(true);
  camera.OrthographicSize(layout.orthographicSize);
  camera.NearClipPlane(1.0f);
  // Twice the height puts the followed object midway to the far plane, leaving as much depth below
  // it as there is above.
  camera.FarClipPlane(layout.height * 2.0f);
  camera.ClearFlags(CameraClearFlags::SolidColor);
  camera.BackgroundColor(layout.background);
  // Before the main camera, so its picture is ready when the interface is drawn.
  camera.Depth(-10.0f);
  camera.TargetTexture(std::make_shared<RenderTexture>(side(layout.size.x), side(layout.size.y)));
  cameraObject.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});

  UiRect& frame = UiRect::Create(scene, &hud, "MinimapFrame");
  frame.Anchor(layout.anchor);
  frame.Pivot(layout.anchor);
  frame.SizeDelta(layout.size);
  // Turns the margin inward from whichever side the anchor is on: anchor 1 gives -24, anchor 0
  // gives +24, and a centred anchor gives 0, which ignores the margin.
  frame.AnchoredPosition((Vec2(0.5f) - layout.anchor) * 2.0f * layout.margin);
  UiRect& image = UiRect::Create(scene, &frame.Object(), "MinimapImage");
  image.Object().AddComponent<Image>().RaycastTarget(false);
  image.Object().AddComponent<RectMask>();
  UiRect& circles = UiRect::Create(scene, &image.Object(), "CircleArea");
  // Below the icons: a target due north sits on the "N" and must stay in sight.
  UiRect& north = BuildNorth(scene, frame.Object());
  UiRect& icons = UiRect::Create(scene, &frame.Object(), "IconArea");

  auto& view = cameraObject.AddComponent<MinimapView>();
  view.Height(layout.height);
  // The camera must have its target texture by now, since Wire() shows it at once. Wire() does not
  // take the badge, which is set separately.
  view.Wire(&camera, &frame.Object(), &image, &icons, &circles);
  view.NorthMarker(&north);
  return view;
}

MinimapView* MinimapView::Find(const Scene& scene) { return scene.FindObjectOfType<MinimapView>(); }

// Unwraps the object to its transform; nullptr clears the target, and Follow() then leaves the
// camera alone.
void MinimapView::Target(SceneObject* target) {
  target_ = target != nullptr ? &target->GetTransform() : nullptr;
}

void MinimapView::Wire(Camera* camera, SceneObject* uiRoot, UiRect* mapImage, UiRect* iconArea,
                       UiRect* circleArea) {
  camera_ = camera;
  uiRoot_ = uiRoot;
  mapImage_ = mapImage;
  iconArea_ = iconArea;
  circleArea_ = circleArea;
  ShowTexture();
}

// Without an icon area the size is zero, so WorldToArea() returns the centre for any finite
// viewport point.
Vec2 MinimapView::AreaSize() const {
  const UiRect* area = IconArea();
  return area != nullptr ? area->Size() : Vec2(0.0f);
}

Vec3 MinimapView::WorldToViewport(Vec3 world) const {
  const Camera* camera = MapCamera();
  // With no camera the point falls in the middle of the viewport, which WorldToArea() turns into
  // the area's centre, (0, 0).
  return camera != nullptr ? camera->WorldToViewportPoint(world) : Vec3(0.5f, 0.5f, 0.0f);
}

Vec2 MinimapView::WorldToArea(Vec3 world) const {
  return ViewportToArea(Vec2(WorldToViewport(world)), AreaSize());
}

void MinimapView::Follow() {
  const Transform* target = Target();
  Camera* camera = MapCamera();
  if (target == nullptr || camera == nullptr) return;
  const float yaw = compassRotation_ ? target->EulerAngles().y : 0.0f;
  const Quat down = EulerRotation({90.0f, yaw, 0.0f});
  Transform& transform = camera->GetTransform();
  // Another follower owns the position here, so only the rotation is written.
  if (!followsTarget_) {
    transform.Rotation(down);
    return;
  }
  const Vec3 at = target->Position();
  transform.SetPositionAndRotation({at.x, at.y + height_, at.z}, down);
}

void MinimapView::NorthMarker(UiRect* north) { north_ = north; }

void MinimapView::PlaceNorth() {
  UiRect* north = NorthMarker();
  const Camera* camera = MapCamera();
  if (north == nullptr || camera == nullptr) return;
  // World north seen from the camera: its x runs right across the map, its y up the map.
  const Vec2 direction(camera->GetTransform().InverseTransformDirection(kForward));
  // On a north-up map the direction is (0, 1), so a 320 by 320 area puts the badge at (0, 160 -
  // 21) = (0, 139).
  north->AnchoredPosition(OnAreaEdge(direction, AreaSize(), kNorthInset));
}

void MinimapView::ShowTexture() {
  const UiRect* rect = MapImage();
  Image* image = rect != nullptr ? rect->GetComponent<Image>() : nullptr;
  const Camera* camera = MapCamera();
  if (image == nullptr || camera == nullptr || !camera->TargetTexture()) return;
  const RenderTexture& texture = *camera->TargetTexture();
  if (!picture_) picture_ = std::make_shared<UiTexture>();
  // Headless the id stays 0 and nothing is drawn anyway.
  const std::uint32_t id = texture.TextureId();
  // Writes only on a change of texture id or size, or when the image no longer holds this picture.
  // The same UiTexture is updated in place, with its version raised to mark the change.
  if (image->Sprite().texture != picture_ || picture_->rendererTextureId != id ||
      picture_->width != texture.Width() || picture_->height != texture.Height()) {
    picture_->width = texture.Width();
    picture_->height = texture.Height();
    picture_->rendererTextureId = id;
    ++picture_->version;
    image->Sprite(UiSprite{picture_});
  }
}

void MinimapView::OnFirstFrame() {
  Follow();
  PlaceNorth();
  ShowTexture();
}

void MinimapView::OnLateUpdate() {
  // Follow() must come first: PlaceNorth() reads the camera's rotation, and the badge would
  // otherwise show the previous frame's heading on a turning map.
  Follow();
  PlaceNorth();
  ShowTexture();
}

}  // namespace engine
