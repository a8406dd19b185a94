#pragma once
// The minimap: a top-down orthographic camera that follows an object (the player's bus) and
// draws the world into a texture, which an image in a corner of the HUD shows. Over the
// image lies the icon area, where the markers' icons live; its size is the icons'
// coordinate space, measured from its centre. The component sits on the camera's object.
//
// Built by Build() below: the camera object in the world and, under the HUD object given,
//   MinimapFrame       the map's corner of the screen (the interface root of the minimap)
//     MinimapImage     the camera's picture, clipping what lies below it
//       CircleArea     the markers' circles, clipped to the map
//     North            an "N" on the map's edge, where north lies as the map turns
//     IconArea         the icons, drawn over the map and not clipped

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Scene;
class UiRect;
struct UiTexture;

struct MinimapLayout {
  // The frame in reference units, hung on an anchor of the HUD and moved in by a margin.
  Vec2 size{320.0f, 320.0f};
  Vec2 anchor{1.0f, 1.0f};  // top-right
  Vec2 margin{24.0f, 24.0f};
  // The texture's longer side in pixels; the shorter follows the frame's shape.
  int textureSize = 256;
  // Half the map's height in world units, and how far above the followed object it looks.
  float orthographicSize = 60.0f;
  float height = 150.0f;
  Vec4 background{0.32f, 0.4f, 0.3f, 1.0f};
};

class MinimapView : public Component {
 public:
  // A layer only the minimap camera draws: the main camera leaves it out of its culling mask
  // (the wide copy of the route line, see MinimapLine).
  static constexpr int kMapOnlyLayer = 8;

  static MinimapView& Build(Scene& scene, SceneObject& hud, const MinimapLayout& layout = {});
  // The scene's minimap, or nullptr.
  static MinimapView* Find(const Scene& scene);

  // The followed object; none leaves the camera where it is.
  Transform* Target() const { return target_.Get(); }
  void Target(Transform* target) { target_ = target; }
  void Target(SceneObject* target);

  // Whether the view moves its camera over the target itself; a scene whose own follower
  // drives the camera's position turns this off. The view still turns the camera: with the
  // target's heading on a turning map, to north otherwise.
  bool FollowsTarget() const { return followsTarget_; }
  void FollowsTarget(bool follows) { followsTarget_ = follows; }
  float Height() const { return height_; }
  void Height(float height) { height_ = height; }

  // The map turns with the followed object (its heading always up) or stays north-up.
  bool CompassRotation() const { return compassRotation_; }
  void CompassRotation(bool rotate) { compassRotation_ = rotate; }
  // The span, in icon-area units, of the rim that icons cling to on a turning map.
  float CompassSize() const { return compassSize_; }
  void CompassSize(float size) { compassSize_ = size; }
  // Scales every icon's size.
  float IconMultiplier() const { return iconMultiplier_; }
  void IconMultiplier(float multiplier) { iconMultiplier_ = multiplier; }
  // Icons stay upright instead of turning with their target's heading.
  bool IconsAlwaysFacingFront() const { return iconsFacingFront_; }
  void IconsAlwaysFacingFront(bool front) { iconsFacingFront_ = front; }

  Camera* MapCamera() const { return camera_.Get(); }
  SceneObject* UiRoot() const { return uiRoot_.Get(); }
  bool HasUiRoot() const { return UiRoot() != nullptr; }
  UiRect* IconArea() const { return iconArea_.Get(); }
  UiRect* CircleArea() const { return circleArea_.Get(); }
  UiRect* MapImage() const { return mapImage_.Get(); }
  // The "N" on the rim; it is placed after every frame's updates.
  UiRect* NorthMarker() const { return north_.Get(); }
  void NorthMarker(UiRect* north);
  // The icon area's size: the icons' coordinate space.
  Vec2 AreaSize() const;

  // A world point in the camera's viewport (z its depth), and in the icon area.
  Vec3 WorldToViewport(Vec3 world) const;
  Vec2 WorldToArea(Vec3 world) const;

  // Wiring for views not made by Build().
  void Wire(Camera* camera, SceneObject* uiRoot, UiRect* mapImage, UiRect* iconArea,
            UiRect* circleArea);

  // Places the camera over the target now (the view does so after every frame's updates).
  void Follow();
  // Puts the "N" on the rim where north lies in the camera's present view.
  void PlaceNorth();

  void OnFirstFrame() override;
  void OnLateUpdate() override;

 private:
  // Points the map image at the camera's texture (whose id can change on resize).
  void ShowTexture();

  Ref<Transform> target_;
  Ref<Camera> camera_;
  Ref<SceneObject> uiRoot_;
  Ref<UiRect> mapImage_;
  Ref<UiRect> iconArea_;
  Ref<UiRect> circleArea_;
  Ref<UiRect> north_;
  std::shared_ptr<UiTexture> picture_;
  float height_ = 150.0f;
  bool followsTarget_ = true;
  bool compassRotation_ = false;
  float compassSize_ = 300.0f;
  float iconMultiplier_ = 1.0f;
  bool iconsFacingFront_ = false;
};

}  // namespace engine
