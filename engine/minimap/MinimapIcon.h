#pragma once
// The component on every icon of the minimap: it keeps the icon hidden until its delay has
// passed, draws a circle round it, plays its effect, changes its picture and removes it,
// at once, after a short fade, or after showing a death picture for a moment. The icon's
// picture is the Image on the same object; visibility is the alpha of its tint, so the
// authored colour stays as it is.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class UiRect;

class MinimapIcon : public Component {
 public:
  // How long a death picture shows at full strength, and how long an icon takes to fade
  // out before it goes.
  static constexpr float kDeathSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  enum class Phase : std::int32_t { Waiting = 0, Shown = 1, Dying = 2, FadingOut = 3 };

  // Hidden until `seconds` of game time have passed; 0 shows it at once.
  void ShowAfter(float seconds);
  // A circle of `radius` icon-area units round the icon, drawn below the icons; a second
  // call changes the one there is. Returns its rectangle, which its owner places.
  UiRect& SetCircle(float radius, Vec4 color);
  void HideCircle();
  UiRect* Circle() const { return circle_.Get(); }
  // Removes the icon: at once (at the end of the frame), or after a short fade.
  void Remove(bool immediate);
  // Shows `deathImage` at full strength for a moment, fades and removes the icon.
  void RemoveAfter(const UiSprite& deathImage);
  void ChangeImage(const UiSprite& sprite);
  // Fully visible again: ends a wait, a fade or an effect's dimming (not a removal).
  void FullVisibility();

  Phase CurrentPhase() const { return phase_; }
  bool Removing() const { return phase_ == Phase::Dying || phase_ == Phase::FadingOut; }
  // 0 hidden to 1 fully visible, before the effect.
  float Visibility() const { return visibility_; }

  void OnUpdate() override;
  // The circle lives outside the icon's object: it hides and shows with the icon.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply(float effectAlpha) const;
  // The Animator's "Type": 2 pulses the icon's scale, 1 fades it in and out.
  void PlayEffect(float& effectAlpha);

  Phase phase_ = Phase::Shown;
  float timer_ = 0.0f;
  float visibility_ = 1.0f;
  float effectClock_ = 0.0f;
  Ref<UiRect> circle_;
};

}  // namespace engine
