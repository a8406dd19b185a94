/*
 * Builds the on-screen driving controls and keeps their look in step with the driving state. Build
 * makes one DrivingButtons on the panel and hands it to each widget, so touches on separate
 * controls meet in one shared state. OnUpdate reads back from that state and from the chosen
 * control scheme: it shows the arrows, the wheel or neither, highlights the engaged gear and turns
 * the wheel image. The panel itself never changes the driving state.
 */
#include "engine/vehicle/DrivingPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprite.h"
#include "engine/vehicle/DrivingButtonWidget.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

namespace {

constexpr Vec4 kButtonColor{0.1f, 0.1f, 0.12f, 0.55f};
// Gear positions are built in this colour, and OnUpdate paints the ones not engaged back to it.
constexpr Vec4 kLeverColor{0.1f, 0.1f, 0.12f, 0.35f};
constexpr Vec4 kSelectedColor{0.95f, 0.75f, 0.15f, 0.9f};

// The centre is an offset from the anchor: with the anchor at the bottom right, {-400, 170} lies
// 400 units in from the right edge and 170 up from the bottom.
UiRect& Place(Scene& scene, SceneObject& parent, std::string name, Vec2 anchor, Vec2 centre,
              Vec2 size) {
  UiRect& rect = UiRect::Create(scene, &parent, std::move(name));
  rect.Anchor(anchor);
  rect.AnchoredPosition(centre);
  rect.SizeDelta(size);
  return rect;
}

// Returns the backdrop, not the caption, because the caller needs the backdrop as the widget's
// target graphic. The caption is no raycast target, so a touch on the letters falls to the button
// behind them.
Image& Label(Scene& scene, UiRect& rect, const char* caption, Vec4 color) {
  Image& image = rect.Object().AddComponent<Image>();
  image.Color(color);
  UiRect& label = UiRect::Create(scene, &rect.Object(), "Label");
  Text& text = label.Object().AddComponent<Text>();
  text.Content(caption);
  text.FontSize(44);
  text.Alignment(TextAnchor::MiddleCenter);
  text.RaycastTarget(false);
  return image;
}

void Control(Scene& scene, SceneObject& parent, DrivingButtons& buttons, DrivingControl control,
             const char* name, const char* caption, Vec2 anchor, Vec2 centre, Vec2 size,
             Vec4 color = kButtonColor) {
  UiRect& rect = Place(scene, parent, name, anchor, centre, size);
  Image& image = Label(scene, rect, caption, color);
  DrivingButtonWidget& widget = rect.Object().AddComponent<DrivingButtonWidget>(buttons, control);
  widget.TargetGraphic(&image);
}

}  // namespace

// DrivingButtons has to be added before any control is made, since every widget is constructed
// with a reference to it.
DrivingPanel& DrivingPanel::Build(Scene& scene, SceneObject& parent) {
  UiRect& root = UiRect::Create(scene, &parent, "Driving Buttons");
  SceneObject& panel = root.Object();
  DrivingButtons& buttons = panel.AddComponent<DrivingButtons>();
  DrivingPanel& self = panel.AddComponent<DrivingPanel>();
  const Vec2 bottomLeft{0.0f, 0.0f};
  const Vec2 bottomRight{1.0f, 0.0f};
  const Vec2 pedal{190.0f, 260.0f};

  // Both arrows hang under one object so that OnUpdate can show or hide them with a single
  // SetActive. Centres 240 apart and 200 wide leave a gap of 40 between them.
  SceneObject& arrows = UiRect::Create(scene, &panel, "Arrows").Object();
  Control(scene, arrows, buttons, DrivingControl::Left, "Left", "<", bottomLeft, {150.0f, 150.0f},
          {200.0f, 200.0f});
  Control(scene, arrows, buttons, DrivingControl::Right, "Right", ">", bottomLeft, {390.0f, 150.0f},
          {200.0f, 200.0f});
  self.arrows_ = &arrows;

  // A wheel: rim, hub and three spokes, turned as it is dragged.
  UiRect& wheel =
      Place(scene, panel, "Steering Wheel", bottomLeft, {270.0f, 270.0f}, {420.0f, 420.0f});
  Image& rim = wheel.Object().AddComponent<Image>();
  rim.Sprite(UiSprite::Ring(0.2f));
  rim.Color(kButtonColor);
  // A third of a turn apart: one spoke points straight up, the other two down to the left and down
  // to the right.
  const float spokeAngles[] = {90.0f, 210.0f, 330.0f};
  for (float angle : spokeAngles) {
    // From the hub outwards: pivot on the hub, turned to its angle.
    UiRect& spoke =
        Place(scene, wheel.Object(), "Spoke", Vec2(0.5f), {0.0f, 0.0f}, {170.0f, 36.0f});
    spoke.Pivot({0.0f, 0.5f});
    spoke.Object().GetTransform().LocalEulerAngles({0.0f, 0.0f, angle});
    spoke.Object().AddComponent<Image>().Color(kButtonColor);
  }
  UiRect& hub = Place(scene, wheel.Object(), "Hub", Vec2(0.5f), {0.0f, 0.0f}, {120.0f, 120.0f});
  Image& hubImage = hub.Object().AddComponent<Image>();
  hubImage.Sprite(UiSprite::Disc());
  hubImage.Color(kButtonColor);
  wheel.Object().AddComponent<SteeringWheelWidget>(buttons);
  self.wheel_ = &wheel.Object();

  Control(scene, panel, buttons, DrivingControl::Brake, "Brake", "BRAKE", bottomRight,
          {-400.0f, 170.0f}, pedal);
  Control(scene, panel, buttons, DrivingControl::Accelerator, "Accelerator", "GO", bottomRight,
          {-150.0f, 170.0f}, pedal);
  Control(scene, panel, buttons, DrivingControl::Handbrake, "Handbrake", "P", bottomRight,
          {-400.0f, 420.0f}, {150.0f, 150.0f});

  UiRect& lever =
      Place(scene, panel, "Gear Lever", bottomRight, {-90.0f, 560.0f}, {130.0f, 390.0f});
  const DrivingControl positions[] = {DrivingControl::GearForward, DrivingControl::GearNeutral,
                                      DrivingControl::GearReverse};
  const char* names[] = {"D", "N", "R"};
  for (int i = 0; i < 3; ++i) {
    // Steps down by 130 for each position: 130 for D, 0 for N, -130 for R. Squares of 120 thus sit
    // 10 apart and fill the lever's height of 390.
    const Vec2 centre{0.0f, 130.0f - 130.0f * static_cast<float>(i)};
    Control(scene, lever.Object(), buttons, positions[i], names[i], names[i], Vec2(0.5f), centre,
            {120.0f, 120.0f}, kLeverColor);
    // Control adds one child to the lever per pass, so child i is the position just made. Any
    // other child added to the lever before this loop would shift the indices and highlight the
    // wrong object.
    self.gearImages_[i] = lever.Object().Child(static_cast<std::size_t>(i)).GetComponent<Image>();
  }
  return self;
}

DrivingButtons* DrivingPanel::Buttons() const { return GetComponent<DrivingButtons>(); }

void DrivingPanel::OnUpdate() {
  const ControlScheme scheme = VehicleSettings::Scheme();
  SceneObject* arrows = arrows_.Get();
  SceneObject* wheel = wheel_.Get();
  // SetActive is called only when the state differs from the scheme, not on every frame. A scheme
  // that is neither arrows nor wheel turns both off.
  if (arrows != nullptr && arrows->ActiveSelf() != (scheme == ControlScheme::Arrows)) {
    arrows->SetActive(scheme == ControlScheme::Arrows);
  }
  if (wheel != nullptr && wheel->ActiveSelf() != (scheme == ControlScheme::SteeringWheel)) {
    wheel->SetActive(scheme == ControlScheme::SteeringWheel);
  }
  const DrivingButtons* buttons = Buttons();
  if (buttons == nullptr) return;
  // Turns the lever's 1, 0, -1 into the image index 0, 1, 2: reverse gives 1 - (-1) = 2, the R.
  const int selected = 1 - buttons->GearLever();  // D, N, R
  for (int i = 0; i < 3; ++i) {
    if (Image* image = gearImages_[i].Get())
      image->Color(i == selected ? kSelectedColor : kLeverColor);
  }
  // The wheel turns as far as it is dragged: right (clockwise on the screen) is negative roll.
  if (wheel != nullptr)
    wheel->GetTransform().LocalEulerAngles({0.0f, 0.0f, -buttons->WheelAngle()});
}

}  // namespace engine
