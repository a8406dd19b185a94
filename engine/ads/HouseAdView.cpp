/*
 * Builds a full-screen ad from interface shapes and runs it until its button is pressed. Open
 * draws a bus, stores the options and title, and has Build lay out the card. Each update adds
 * unscaled time and calls Refresh, which wakes an interstitial's button or counts a video down and
 * reports it watched. The button leads to Finish, which destroys the root object and raises
 * onClosed.
 */
#include "engine/ads/HouseAdView.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/ads/HouseAdCatalogue.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprite.h"

namespace engine {
namespace {

// Over every game canvas, banners included.
constexpr std::int32_t kSortingOrder = 1000;
// Dark writing on the light card.
constexpr Vec4 kInk{0.12f, 0.12f, 0.16f, 1.0f};

// Opening another view replaces this reference, so Showing reports the latest one.
Ref<HouseAdView>& ShowingView() {
  static Ref<HouseAdView> view;
  return view;
}

// Centre and size are relative to the middle of the parent, since the anchor is its centre; x
// grows to the right and y upwards.
UiRect& Shape(Scene& scene, SceneObject& parent, std::string name, Vec2 centre, Vec2 size,
              Vec4 color) {
  UiRect& rect = UiRect::Create(scene, &parent, std::move(name));
  rect.Anchor(Vec2(0.5f));
  rect.AnchoredPosition(centre);
  rect.SizeDelta(size);
  rect.Object().AddComponent<Image>().Color(color);
  return rect;
}

Text& Label(Scene& scene, SceneObject& parent, std::string name, Vec2 centre, Vec2 size,
            int fontSize, std::string content) {
  UiRect& rect = UiRect::Create(scene, &parent, std::move(name));
  rect.Anchor(Vec2(0.5f));
  rect.AnchoredPosition(centre);
  rect.SizeDelta(size);
  Text& text = rect.Object().AddComponent<Text>();
  text.Content(std::move(content));
  text.FontSize(fontSize);
  text.Alignment(TextAnchor::MiddleCenter);
  text.RaycastTarget(false);
  text.Color(kInk);
  return text;
}

// A coach side-on: body, roof line, a row of windows, the door and two wheels.
void BusSilhouette(Scene& scene, SceneObject& card, Vec4 bodyColor) {
  const Vec4 glass{0.16f, 0.22f, 0.30f, 1.0f};
  const Vec4 tyre{0.08f, 0.08f, 0.08f, 1.0f};
  const Vec4 hub{0.70f, 0.70f, 0.72f, 1.0f};
  UiRect& body = Shape(scene, card, "Body", {0.0f, 0.0f}, {620.0f, 190.0f}, bodyColor);
  SceneObject& bus = body.Object();
  // The body is 190 high, so its top edge is at 95; a roof 20 high centred at 105 rests exactly on
  // it.
  Shape(scene, bus, "Roof", {0.0f, 105.0f}, {580.0f, 20.0f},
        bodyColor * Vec4(0.8f, 0.8f, 0.8f, 1.0f));
  for (int i = 0; i < 6; ++i) {
    // Centres run from -230 to 180 in steps of 82, leaving gaps of 18 between windows 64 wide. The
    // last window ends at 212, just short of the door's edge at 218.
    const float x = -230.0f + static_cast<float>(i) * 82.0f;
    Shape(scene, bus, fmt::format("Window{}", i), {x, 35.0f}, {64.0f, 60.0f}, glass);
  }
  Shape(scene, bus, "Windscreen", {290.0f, 35.0f}, {30.0f, 70.0f}, glass);
  Shape(scene, bus, "Door", {240.0f, -20.0f}, {44.0f, 130.0f}, glass);
  // Wheels are centred on the body's lower edge at -95, so half of each hangs below it. The disc
  // sprite makes the square shapes round.
  for (float x : {-190.0f, 190.0f}) {
    UiRect& wheel = Shape(scene, bus, "Wheel", {x, -95.0f}, {86.0f, 86.0f}, tyre);
    UiRect& wheelHub = Shape(scene, wheel.Object(), "Hub", {0.0f, 0.0f}, {34.0f, 34.0f}, hub);
    for (UiRect* round : {&wheel, &wheelHub}) {
      if (auto* image = round->Object().GetComponent<Image>()) image->Sprite(UiSprite::Disc());
    }
  }
}

}  // namespace

HouseAdView& HouseAdView::Open(Scene& scene, Options options) {
  const HouseAdBus& bus = HouseAdCatalogue::Draw();
  SceneObject& root = scene.CreateObject("HouseAd");
  root.KeepAcrossLoads();
  root.AddComponent<Canvas>().SortingOrder(kSortingOrder);
  HouseAdView& view = root.AddComponent<HouseAdView>();
  // Options and title must be set before Build, which reads both.
  view.options_ = std::move(options);
  view.title_ = fmt::format("{}Ride the {}!", view.options_.testAd ? "Test ad - " : "", bus.name);
  view.Build(scene, bus);
  ShowingView() = view;
  return view;
}

// A closed view is not reported even if its object still exists, so a callback run from Finish
// already sees no ad showing.
HouseAdView* HouseAdView::Showing() {
  HouseAdView* view = ShowingView().Get();
  return view != nullptr && !view->closed_ ? view : nullptr;
}

void HouseAdView::Build(Scene& scene, const HouseAdBus& bus) {
  SceneObject& root = Object();
  UiRect& backdrop = UiRect::Create(scene, &root, "Backdrop");
  backdrop.Object().AddComponent<Image>().Color({0.0f, 0.0f, 0.0f, 0.85f});
  UiRect& card = Shape(scene, backdrop.Object(), "Card", {0.0f, 0.0f}, {1200.0f, 760.0f},
                       {0.96f, 0.95f, 0.90f, 1.0f});
  SceneObject& panel = card.Object();
  Label(scene, panel, "Title", {0.0f, 300.0f}, {1100.0f, 90.0f}, 56, title_).Font(FontStyle::Bold);
  UiRect& stage = UiRect::Create(scene, &panel, "Stage");
  stage.Anchor(Vec2(0.5f));
  stage.AnchoredPosition({0.0f, 40.0f});
  stage.SizeDelta({700.0f, 300.0f});
  BusSilhouette(scene, stage.Object(), bus.bodyColor);
  Label(scene, panel, "Tagline", {0.0f, -170.0f}, {1100.0f, 60.0f}, 32,
        "Now waiting in the Quarrowen depot. Drive it today!");
  if (options_.kind == HouseAdKind::Video) {
    countdown_ = Label(scene, panel, "Countdown", {-300.0f, -290.0f}, {420.0f, 70.0f}, 32, "");
  }
  UiRect& buttonRect = Shape(scene, panel, "CloseButton", {360.0f, -290.0f}, {300.0f, 90.0f},
                             {0.20f, 0.55f, 0.25f, 1.0f});
  Button& button = buttonRect.Object().AddComponent<Button>();
  buttonLabel_ = Label(scene, buttonRect.Object(), "Label", {0.0f, 0.0f}, {300.0f, 90.0f}, 36,
                       options_.kind == HouseAdKind::Video ? "Skip" : "Close");
  if (Text* label = buttonLabel_.Get()) label->Color({1.0f, 1.0f, 1.0f, 1.0f});
  // A video can be skipped from the start, while an interstitial's button stays off until Refresh
  // enables it.
  button.Interactable(options_.kind == HouseAdKind::Video);
  button.OnClick().AddListener([view = Ref<HouseAdView>(this)] {
    if (view) view->Finish();
  });
  closeButton_ = button;
  // Applies the state at time zero: an interstitial with a delay of 0 gets its button at once, and
  // a video shows its full countdown.
  Refresh();
}

// Pressing the button, rather than calling Finish, keeps the interstitial's delay in force here
// too.
void HouseAdView::Close() {
  if (Button* button = closeButton_.Get()) button->Press();
}

void HouseAdView::OnUpdate() {
  // Time stops once the view is closed, so a skipped video cannot be counted as watched by a later
  // update.
  if (closed_) return;
  elapsed_ += GetEngine().GetTime().UnscaledDeltaTime();
  Refresh();
}

void HouseAdView::Refresh() {
  if (options_.kind == HouseAdKind::Interstitial) {
    if (Button* button = closeButton_.Get();
        button != nullptr && elapsed_ >= options_.closeDelaySeconds) {
      button->Interactable(true);
    }
    return;
  }
  if (!watched_ && elapsed_ >= options_.videoSeconds) {
    // Set before the callback so that onWatched is raised only once, however many updates follow.
    watched_ = true;
    if (Text* label = buttonLabel_.Get()) label->Content("Close");
    if (options_.onWatched) options_.onWatched();
  }
  if (Text* countdown = countdown_.Get()) {
    // Rounded up, so a 5 second video shows 5 at 0.4 seconds and still shows 1 at 4.2 seconds.
    const int left = static_cast<int>(std::ceil(options_.videoSeconds - elapsed_));
    countdown->Content(watched_ ? "Reward earned"
                                : fmt::format("Reward in {} s", left > 0 ? left : 0));
  }
}

void HouseAdView::Finish() {
  if (closed_) return;
  // Set first, so a second press or a call back into the view cannot raise onClosed again.
  // Skipping a video also ends here, with onClosed but without onWatched.
  closed_ = true;
  Object().Destroy();
  std::function<void()> onClosed = std::move(options_.onClosed);
  if (onClosed) onClosed();
}

}  // namespace engine
