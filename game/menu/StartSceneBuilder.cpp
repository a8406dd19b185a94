#include "game/menu/StartSceneBuilder.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/hud/HudStyle.h"
#include "game/menu/AdvertisingStart.h"
#include "game/menu/GameAgreementController.h"
#include "game/menu/GameLinks.h"
#include "game/menu/LoadInterstitial.h"
#include "game/menu/MainLoading.h"
#include "game/menu/MenuToast.h"
#include "game/menu/VersionManager.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};

// A label moved off its parent's full size to a box of its own, centred `position` away.
engine::Text& Placed(engine::Text& text, Vec2 position, Vec2 size) {
  auto* rect = text.GetComponent<engine::UiRect>();
  if (rect == nullptr) return text;
  rect->Anchor(kCentre);
  rect->SizeDelta(size);
  rect->AnchoredPosition(position);
  return text;
}

// The policy card: what it is about, a link to read it, the check box and the accept button.
engine::SceneObject& BuildPrivacyPanel(engine::Scene& scene, engine::SceneObject& canvas,
                                       GameAgreementController& agreement) {
  engine::UiRect& panel = HudStyle::Fill(scene, canvas, "Privacy Panel");
  panel.Object().AddComponent<engine::Image>().Color(HudStyle::kDim);
  engine::UiRect& card =
      HudStyle::Place(scene, panel.Object(), "Card", kCentre, {0.0f, 0.0f}, {1100.0f, 680.0f});
  HudStyle::Frame(card, HudStyle::kPanel);
  Placed(HudStyle::Label(scene, card.Object(), "Title", "Privacy Policy", 64), {0.0f, 250.0f},
         {1000.0f, 90.0f});
  engine::Text& body = HudStyle::Label(
      scene, card.Object(), "Body",
      "Quarrowen keeps your progress on this device and shows ads to pay for itself.\n"
      "Please read how we treat your data before you play.",
      34, engine::TextAnchor::MiddleCenter, HudStyle::kMutedText, engine::FontStyle::Normal);
  body.Wrap(true);
  Placed(body, {0.0f, 120.0f}, {960.0f, 160.0f});

  engine::Ref<GameAgreementController> controller(agreement);
  HudStyle::MakeButton(scene, card.Object(), "Read Policy", "READ THE POLICY", kCentre,
                       {0.0f, -10.0f}, {460.0f, 90.0f}, HudStyle::kInfo, [controller]() mutable {
                         if (auto* agreementController = controller.Get()) {
                           agreementController->readit(GameLinks::Instance().PrivacyPolicy());
                         }
                       });

  // The check box: a framed square with a tick inside, and what ticking it means.
  engine::UiRect& box = HudStyle::Place(scene, card.Object(), "Accept Box", kCentre,
                                        {-400.0f, -130.0f}, {70.0f, 70.0f});
  HudStyle::Frame(box, HudStyle::kPanelLight);
  engine::UiRect& tick =
      HudStyle::Place(scene, box.Object(), "Tick", kCentre, {0.0f, 0.0f}, {44.0f, 44.0f});
  engine::Image& tickImage = HudStyle::Frame(tick, HudStyle::kGo);
  auto& toggle = box.Object().AddComponent<engine::Toggle>();
  toggle.Checkmark(&tickImage);
  Placed(HudStyle::Label(
             scene, card.Object(), "Accept Label", "I have read and accept the privacy policy", 34,
             engine::TextAnchor::MiddleLeft, HudStyle::kText, engine::FontStyle::Normal),
         {40.0f, -130.0f}, {760.0f, 70.0f});

  engine::Button& accept =
      HudStyle::MakeButton(scene, card.Object(), "Accept", "ACCEPT", kCentre, {0.0f, -250.0f},
                           {380.0f, 100.0f}, HudStyle::kGo, [controller]() mutable {
                             if (auto* agreementController = controller.Get()) {
                               agreementController->AgreePolicyBtn();
                             }
                           });
  toggle.OnValueChanged().AddListener([controller](bool) mutable {
    if (auto* agreementController = controller.Get()) agreementController->SetPrivacyAccepted();
  });
  agreement.PrivacyToggleButton = &toggle;
  agreement.PrivacyAcceptedBtn = &accept.Object();
  return panel.Object();
}

// The loading screen: its first frame starts advertising and hops to the menu, so it is
// shown only once the policy is accepted.
engine::SceneObject& BuildLoadingScreen(engine::Scene& scene, engine::SceneObject& canvas) {
  engine::UiRect& screen = HudStyle::Fill(scene, canvas, "Loading Screen");
  screen.Object().AddComponent<engine::Image>().Color(HudStyle::kPanel);
  Placed(HudStyle::Label(scene, screen.Object(), "Title", "QUARROWEN", 120,
                         engine::TextAnchor::MiddleCenter, HudStyle::kAccent),
         {0.0f, 60.0f}, {1400.0f, 160.0f});
  Placed(HudStyle::Label(scene, screen.Object(), "Loading", "Loading...", 44,
                         engine::TextAnchor::MiddleCenter, HudStyle::kMutedText,
                         engine::FontStyle::Normal),
         {0.0f, -80.0f}, {800.0f, 70.0f});
  screen.Object().AddComponent<LoadInterstitial>();
  screen.Object().AddComponent<MainLoading>();
  return screen.Object();
}

}  // namespace

StartSceneBuilder::StartScene StartSceneBuilder::Build(engine::Scene& scene) {
  engine::Scene::BuildBatch batch(scene);
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags(engine::CameraClearFlags::SolidColor);
  camera.BackgroundColor(HudStyle::kPanel);
  // The ad facade is made here and lives through every scene after (only the first is kept).
  if (AdsController::Instance() == nullptr) AdsController::Create(scene, AdsSettings::Instance());
  // The version service is asked from here, so that its answer is in before the menu's
  // update notice looks; it lives through every scene after, as the facade does.
  if (!VersionManager::HasInstance())
    scene.CreateObject("VersionManager").AddComponent<VersionManager>();

  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // Before the agreement: a first start's acceptance opens the menu itself.
  canvas.AddComponent<AdvertisingStart>();
  auto& agreement = canvas.AddComponent<GameAgreementController>();
  engine::SceneObject& loading = BuildLoadingScreen(scene, canvas);
  loading.SetActive(false);
  agreement.LoadingScreenPanel = &loading;
  agreement.PrivacyPanel = &BuildPrivacyPanel(scene, canvas, agreement);
  MenuToast::Build(scene, canvas);
  return StartScene{&agreement};
}

}  // namespace game
