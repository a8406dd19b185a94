/*
 * Runs a minimap icon through its phases: waiting to appear, shown, showing a death image, fading
 * out. The public calls set the phase and its timer; OnUpdate counts the timer down, plays the
 * effect and has Apply write the resulting opacity. The optional circle is a separate object
 * outside the icon's own children, so enabling, disabling and destroying it is passed on by hand.
 */
#include "engine/minimap/MinimapIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MinimapView.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// A white disc with a soft rim, shared by every circle; the circle's colour tints it.
const UiSprite& DiscSprite() {
  static const UiSprite sprite = [] {
    constexpr int kSide = 64;
    auto texture = std::make_shared<UiTexture>();
    texture->width = kSide;
    texture->height = kSide;
    texture->rgba.reserve(static_cast<std::size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives 0.5 / 32 - 1, about -0.98.
        const Vec2 d = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / (kSide * 0.5f) - 1.0f;
        // The distance to the rim in pixels, cut to 0..1, which makes the rim one pixel wide: at
        // radius 31/32 alpha is 1, at radius 1 it is 0.
        const float alpha = std::clamp((1.0f - glm::length(d)) * kSide * 0.5f, 0.0f, 1.0f);
        const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        texture->rgba.insert(texture->rgba.end(), {255, 255, 255, a});
      }
    }
    return UiSprite{std::move(texture)};
  }();
  return sprite;
}

}  // namespace

// Ignored once the icon is being removed, so a late call cannot bring it back. Apply runs at once,
// so that the new visibility does not wait for the next update.
void MinimapIcon::ShowAfter(float seconds) {
  if (Removing()) return;
  if (seconds > 0.0f) {
    phase_ = Phase::Waiting;
    timer_ = seconds;
    visibility_ = 0.0f;
  } else {
    phase_ = Phase::Shown;
    visibility_ = 1.0f;
  }
  Apply(1.0f);
}

// The first call builds the circle; later ones only resize and recolour it. The icon must be in a
// scene.
UiRect& MinimapIcon::SetCircle(float radius, Vec4 color) {
  UiRect* circle = circle_.Get();
  if (circle == nullptr) {
    SceneObject& object = Object();
    Scene& scene = *object.GetScene();
    // Below the icons, clipped to the map when the minimap has a place for circles.
    const MinimapView* view = MinimapView::Find(scene);
    UiRect* area = view != nullptr ? view->CircleArea() : nullptr;
    SceneObject* parent = area != nullptr ? &area->Object() : object.Parent();
    circle = &UiRect::Create(scene, parent, object.Name() + " Circle");
    circle->Anchor(Vec2(0.5f));
    circle->Pivot(Vec2(0.5f));
    circle->AnchoredPosition(Vec2(0.0f));
    auto& image = circle->Object().AddComponent<Image>();
    image.Sprite(DiscSprite());
    image.RaycastTarget(false);
    circle_ = circle;
  }
  circle->SizeDelta(Vec2(radius * 2.0f));
  if (Image* image = circle->GetComponent<Image>()) image->Color(color);
  // Gives a new circle the icon's current visibility, so the circle of a waiting icon starts
  // hidden.
  Apply(1.0f);
  return *circle;
}

void MinimapIcon::HideCircle() {
  if (UiRect* circle = circle_.Get()) circle->Object().Destroy();
  circle_.Reset();
}

void MinimapIcon::Remove(bool immediate) {
  if (immediate) {
    Object().Destroy();
    return;
  }
  // A repeated call must not restart the fade.
  if (Removing()) return;
  phase_ = Phase::FadingOut;
  timer_ = kFadeSeconds;
}

// Holds the death image at full visibility for kDeathSeconds; OnUpdate then starts the fade.
void MinimapIcon::RemoveAfter(const UiSprite& deathImage) {
  if (Removing()) return;
  ChangeImage(deathImage);
  phase_ = Phase::Dying;
  timer_ = kDeathSeconds;
  visibility_ = 1.0f;
  Apply(1.0f);
}

void MinimapIcon::ChangeImage(const UiSprite& sprite) {
  if (Image* image = GetComponent<Image>()) image->Sprite(sprite);
}

void MinimapIcon::FullVisibility() {
  if (Removing()) return;
  phase_ = Phase::Shown;
  timer_ = 0.0f;
  visibility_ = 1.0f;
  Apply(1.0f);
}

void MinimapIcon::OnUpdate() {
  const float dt = GetEngine().GetTime().DeltaTime();
  switch (phase_) {
    case Phase::Waiting:
      timer_ -= dt;
      if (timer_ <= 0.0f) {
        phase_ = Phase::Shown;
        visibility_ = 1.0f;
      }
      break;
    case Phase::Shown:
      break;
    case Phase::Dying:
      timer_ -= dt;
      if (timer_ <= 0.0f) {
        phase_ = Phase::FadingOut;
        // Adds instead of assigning, so the overshoot counts towards the fade: a timer at -0.01
        // leaves kFadeSeconds - 0.01.
        timer_ += kFadeSeconds;
      }
      break;
    case Phase::FadingOut:
      timer_ -= dt;
      visibility_ = std::max(0.0f, timer_ / kFadeSeconds);
      if (timer_ <= 0.0f) {
        Apply(1.0f);
        Object().Destroy();
        // Leaves before PlayEffect and Apply, which have nothing more to do on a destroyed icon.
        return;
      }
      break;
  }
  float effectAlpha = 1.0f;
  PlayEffect(effectAlpha);
  Apply(effectAlpha);
}

// Type 2 pulses the scale, type 1 the opacity; other values, or no animator, leave the icon still.
// `effectAlpha` is written only for type 1, so the caller must preset it.
void MinimapIcon::PlayEffect(float& effectAlpha) {
  const Animator* animator = GetComponent<Animator>();
  const int type = animator != nullptr ? animator->GetInteger("Type") : 0;
  Transform& transform = GetTransform();
  if (type == 2 && phase_ == Phase::Shown) {
    effectClock_ += GetEngine().GetTime().DeltaTime();
    // Swings between 0.85 and 1.15, 1.5 times a second; from a clock of 0 the first peak comes at
    // 1/6 s.
    transform.LocalScale(Vec3(1.0f + 0.15f * std::sin(effectClock_ * kTurn * 1.5f)));
    return;
  }
  // Undoes a pulse cut short. The comparison matters because setting the scale marks the whole
  // subtree as moved, even when the value is the same.
  if (transform.LocalScale() != Vec3(1.0f)) transform.LocalScale(Vec3(1.0f));
  if (type == 1 && phase_ == Phase::Shown) {
    effectClock_ += GetEngine().GetTime().DeltaTime();
    // Goes from 1.0 down to 0.2 and back once a second.
    effectAlpha = 0.6f + 0.4f * std::cos(effectClock_ * kTurn);
  }
}

void MinimapIcon::Apply(float effectAlpha) const {
  const float alpha = visibility_ * effectAlpha;
  if (Image* image = GetComponent<Image>()) {
    Vec4 tint = image->Tint();
    tint.a = alpha;
    image->Tint(tint);
  }
  if (const UiRect* circle = circle_.Get()) {
    if (Image* image = circle->GetComponent<Image>()) {
      Vec4 tint = image->Tint();
      // The circle follows the visibility alone, so it does not blink with the icon.
      tint.a = visibility_;
      image->Tint(tint);
    }
  }
}

void MinimapIcon::OnEnable() {
  if (UiRect* circle = circle_.Get()) circle->Object().SetActive(true);
}

void MinimapIcon::OnDisable() {
  if (UiRect* circle = circle_.Get()) circle->Object().SetActive(false);
}

// Without this the circle would outlive its icon.
void MinimapIcon::OnDestroy() { HideCircle(); }

}  // namespace engine
