#pragma once
// A marker: an icon on the minimap that follows a scene object and, when the object is off
// the map, clings to the map's border. On its first frame it copies its icon template into
// the minimap's icon area; every frame it places, sizes and turns that copy. The copy lives
// in the icon area, not under the marker, so it can outlive the marker (DestroyWithObject).
//
// The fields carry the names the game's markers are authored with (the game's MapItem and
// MapItemIcon are markers with a little more).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/minimap/IconEffect.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class Image;
class MinimapIcon;
class MinimapView;
class UiRect;

class MinimapMarker : public Component {
 public:
  // The rate at which an icon's size closes on its goal, per second.
  static constexpr float kSizeEaseRate = 8.0f;

  // Authored.
  Ref<SceneObject> GraphicTemplate;  // the icon, copied once per marker
  Ref<Transform> Target;             // what the marker follows; none: its own object
  Vec3 OffSet{0.0f};                 // added to the target's position before projection
  UiSprite Icon;                     // when set, replaces the template's picture, tinted
  UiSprite DeathIcon;                // shown while the icon is removed without haste
  Vec4 IconColor{1.0f, 1.0f, 1.0f, 0.9f};
  float Size = 20.0f;  // while on the map
  bool ShowCircleArea = false;
  float CircleAreaRadius = 10.0f;
  Vec4 CircleAreaColor{1.0f, 1.0f, 1.0f, 0.9f};
  bool isInteractable = true;
  bool OffScreen = true;  // clings to the border when the target is off the map
  bool DestroyWithObject = false;
  float BorderOffScreen = 0.01f;
  float OffScreenSize = 10.0f;  // while on the border
  // Each frame the marker moves its own object to a point fixed relative to the minimap's
  // followed object.
  bool isHoofdPunt = false;
  float RenderDelay = 0.3f;
  IconEffect m_Effect = IconEffect::None;

  // Run time.
  Ref<Image> Graphic;
  Ref<UiRect> RectRoot;
  Ref<SceneObject> cacheItem;
  Ref<UiRect> CircleAreaRect;
  Vec2 position{0.0f};
  Ref<MinimapView> _minimap;

  // The scene's minimap, looked for on first use.
  MinimapView* MiniMap();

  void DestroyItem(bool inmediate);
  void SetIcon(const UiSprite& ico);
  void SetCircleArea(float radius, Vec4 AreaColor);
  void HideCircleArea();
  void HideItem();
  void ShowItem();

  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void CreateIcon();
  void Place();
  MinimapIcon* IconComponent() const;
};

}  // namespace engine
