// The menu scene: the showroom, the canvas and its screens, and the menu's components wired
// to them. The bus panel and the level grid are built in MenuSceneScreens.cpp.

#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/MenuToast.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Scene.h"
#include "engine/render/BusModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/InputField.h"
#include "game/hud/HudStyle.h"
#include "game/hud/ImageFadeImproved.h"
#include "game/hud/MultiModeEvent.h"
#include "game/hud/PanelsComponent.h"
#include "game/menu/MenuSceneParts.h"
#include "game/menu/MenuSceneScreens.h"
#include "game/menu/ShopContentView.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

using engine::Vec2;
using menu_scene::Call;

namespace {

// The buses standing side by side, each with the viewpoint the camera glides to.
void BuildShowroom(engine::Scene& scene, MenuManager& menu) {
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.AddComponent<engine::Light>().Direction({-0.4f, -1.0f, 0.5f});
  auto& overview = scene.CreateObject("Showroom Overview");
  overview.GetTransform().SetPositionAndRotation({0.0f, 8.0f, -30.0f},
                                                 engine::LookRotation({0.3f, -0.2f, 1.0f}));
  // The overview must go in first. It takes index 0, so the bus at list index i has its viewpoint
  // at Bus[i + 1], matching the positions from 1 that SetCameraAtVehical steps through.
  menu.Bus.push_back(&overview.GetTransform());
  const auto& buses = SharedVehicalInfo::Instance().VehicalList();
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const auto& record = buses[i];
    // Counting from i + 1 leaves x = 0 free: the first bus stands one spacing along the row and
    // the third stands three.
    const float x = menu_scene::kBusSpacing * static_cast<float>(i + 1);
    auto& bus = scene.CreateObject("Showroom " + record.Name());
    bus.GetTransform().Position({x, 0.0f, 0.0f});
    bus.GetTransform().EulerAngles({0.0f, 35.0f, 0.0f});
    const auto& build = record.Build();
    // One shared model is stretched to each record's measurements. A build exactly kWidth wide
    // gets a scale of 1 across, and one twice as wide gets 2.
    bus.GetTransform().LocalScale({build.width / engine::BusModel::kWidth,
                                   build.height / engine::BusModel::kHeight,
                                   build.length / engine::BusModel::kLength});
    engine::BusModel::Build(bus, {build.bodyColor, build.stripeColor});
    auto& view = scene.CreateObject("Bus View " + std::to_string(i + 1));
    const engine::Vec3 eye{x - 4.0f, 3.2f, -11.0f};
    const engine::Vec3 look{x - menu_scene::kViewLeadLeft, 1.4f, 0.0f};
    // LookRotation takes a direction, so the eye is subtracted from the point looked at. The bus's
    // x cancels out, leaving {4 - kViewLeadLeft, -1.8, 11} for every bus, so all views share one
    // angle and the camera hardly turns when gliding between them.
    view.GetTransform().SetPositionAndRotation(eye, engine::LookRotation(look - eye));
    menu.Bus.push_back(&view.GetTransform());
  }
  auto& cameraObject = scene.CreateObject("Menu Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  // The camera starts at the first bus, so a glide to position 1 ends at once. With an empty
  // catalogue Bus holds just the overview, and the camera keeps its default place.
  if (menu.Bus.size() > 1) {
    cameraObject.GetTransform().SetPositionAndRotation(menu.Bus[1]->Position(),
                                                       menu.Bus[1]->Rotation());
  }
  menu.Menu_Cam = camera;
}

engine::AudioSource& Sound(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                           engine::AudioClipRef clip, bool music) {
  // One flag sets both looping and playing on awake: the music starts by itself and repeats, while
  // the click waits to be played. The settings are filled in first because the component takes
  // them on construction.
  engine::AudioSourceSettings settings;
  settings.loop = music;
  settings.playOnAwake = music;
  return scene.CreateObject(name, &parent)
      .AddComponent<engine::AudioSource>(std::move(clip), settings);
}

// Balance, player name and avatar along the top; the modes in the middle; the small
// panels' buttons down the right.
MultiModeEvent& BuildMainScreen(engine::Scene& scene, engine::SceneObject& root,
                                MenuManager& menu) {
  engine::SceneObject& main = HudStyle::Fill(scene, root, "Main_Menu").Object();
  menu.Main_Menu = main;
  HudStyle::Label(scene, main, "Title", "QUARROWEN", 96, engine::TextAnchor::MiddleCenter,
                  HudStyle::kAccent);
  // A white line under the title that fades in as the menu opens.
  engine::UiRect& underline =
      HudStyle::Place(scene, main, "Title Underline", {0.5f, 0.5f}, {0.0f, -70.0f}, {620.0f, 8.0f});
  auto& fade = underline.Object().AddComponent<ImageFadeImproved>();
  fade.fadeType = FadeAction::FadeIn;
  // The white starts with an alpha of 0, so the fade-in begins from an invisible line.
  fade.ImageToFade(&HudStyle::Frame(underline, {1.0f, 1.0f, 1.0f, 0.0f}));
  engine::UiRect& cash =
      HudStyle::Place(scene, main, "Balance", {1.0f, 1.0f}, {-250.0f, -70.0f}, {360.0f, 90.0f});
  HudStyle::Frame(cash, HudStyle::kPanel);
  menu._gameBalanceView = HudStyle::Label(scene, cash.Object(), "Balance Text", "0", 44);
  HudStyle::MakeButton(scene, main, "Shop", "+", {1.0f, 1.0f}, {-40.0f, -70.0f}, {80.0f, 80.0f},
                       HudStyle::kGo, Call(menu, &MenuManager::Shop_Panel, true), true);

  // The mode buttons that open the bus panel say why, as the panel's tag.
  struct Mode {
    const char* name;
    const char* caption;
    float x;
    // None marks a button that does not open the bus panel.
    VehicalSelectionMode opens;
  };
  const Mode modes[] = {{"Free Mode", "FREE MODE", -420.0f, VehicalSelectionMode::FromFreeMode},
                        {"Level Mode", "LEVELS", 0.0f, VehicalSelectionMode::None},
                        {"Garage", "GARAGE", 420.0f, VehicalSelectionMode::FromMainMenu}};
  // The click handlers hold Refs to the menu and to the tag, so a click after either has gone does
  // nothing.
  engine::Ref<MenuManager> ref(menu);
  for (const Mode& mode : modes) {
    // Created without a press handler, because the handler for the bus panel needs a tag that can
    // be added only once the button exists.
    engine::Button& button =
        HudStyle::MakeButton(scene, main, mode.name, mode.caption, {0.5f, 0.3f}, {mode.x, 0.0f},
                             {360.0f, 140.0f}, HudStyle::kInfo, nullptr);
    // LEVELS opens the level screen instead, so it needs no tag, and the loop goes on before one
    // is added.
    if (mode.opens == VehicalSelectionMode::None) {
      button.OnClick().AddListener(Call(menu, &MenuManager::GamePlayLevelMode));
      continue;
    }
    PanelsComponent& tag = button.Object().AddComponent<PanelsComponent>();
    tag.mode = mode.opens;
    // Copied into a local and captured by value, since the modes array is gone by the time the
    // button is pressed.
    const bool freeMode = mode.opens == VehicalSelectionMode::FromFreeMode;
    engine::Ref<PanelsComponent> tagRef(tag);
    button.OnClick().AddListener([ref, tagRef, freeMode] {
      MenuManager* live = ref.Get();
      const PanelsComponent* panel = tagRef.Get();
      if (live == nullptr || panel == nullptr) return;
      // Free mode sets the playing mode and clears the level number before the bus panel opens, so
      // they are in place when a game is started from it. The garage button skips this and leaves
      // the playing mode as it was.
      if (freeMode) live->GamePlayFreeMode();
      live->BusSelectionPanel(*panel);
    });
  }
  struct Small {
    const char* name;
    const char* caption;
    std::function<void()> press;
  };
  const Small smalls[] = {{"Settings", "SET", Call(menu, &MenuManager::SettingPanel, true)},
                          {"Rate", "RATE", Call(menu, &MenuManager::RatingPanel, true)},
                          {"Share", "SHARE", Call(menu, &MenuManager::SharePanel, true)},
                          {"More", "MORE", Call(menu, &MenuManager::MoreGamePanel, true)},
                          {"Quit", "QUIT", Call(menu, &MenuManager::QuitPanel, true)}};
  // The five buttons are centred at 330, 180, 30, -120 and -270. At 120 high and 150 apart they
  // leave gaps of 30, and another entry in smalls would land at -420.
  float y = 330.0f;
  for (const Small& small : smalls) {
    HudStyle::MakeButton(scene, main, small.name, small.caption, {1.0f, 0.5f}, {-80.0f, y},
                         {120.0f, 120.0f}, HudStyle::kPanelLight, small.press, true);
    y -= 150.0f;
  }

  // What the two ways to play are, below their buttons, until the player closes it.
  engine::UiRect& tip =
      HudStyle::Place(scene, main, "Modes Tip", {0.5f, 0.0f}, {0.0f, 90.0f}, {1160.0f, 90.0f});
  HudStyle::Frame(tip, HudStyle::kPanel);
  // The number of routes is plain text here and is not taken from the level data, so it has to be
  // changed by hand when the levels change.
  HudStyle::Label(scene, tip.Object(), "Text",
                  "FREE MODE: endless trips    LEVELS: 30 routes, each opens the next", 32,
                  engine::TextAnchor::MiddleCenter, HudStyle::kMutedText,
                  engine::FontStyle::Normal);
  auto& tipEvent = tip.Object().AddComponent<MultiModeEvent>();
  // The strip is its own panel to hide, so its X button acts on the whole tip, the button
  // included.
  tipEvent.MultiPanel = tip.Object();
  HudStyle::MakeButton(scene, tip.Object(), "Close", "X", {1.0f, 0.5f}, {-45.0f, 0.0f},
                       {70.0f, 70.0f}, HudStyle::kPanelLight,
                       Call(tipEvent, &MultiModeEvent::_HideMultiPanel_), true);
  return tipEvent;
}

}  // namespace

// Builds the whole menu under one canvas and returns pointers to the components that are needed
// afterwards. The scene creates and holds those objects, so the pointers are good only as long as
// the scene keeps them.
MenuScene MenuSceneBuilder::Build(engine::Scene& scene) {
  // Declared first so that its scope covers everything created below; it ends when the method
  // returns.
  engine::Scene::BuildBatch batch(scene);
  MenuScene built;
  engine::SceneObject& root = scene.CreateObject("Menu Canvas");
  root.AddComponent<engine::UiRect>().Stretch();
  built.canvas = &root.AddComponent<engine::Canvas>();
  // The menu component has to exist before the screens, because their builders store references in
  // it and bind their buttons to its methods.
  MenuManager& menu = root.AddComponent<MenuManager>();
  built.menu = &menu;
  menu.btn_click = Sound(scene, root, "Click", engine::SoundSynth::Click(), false);
  menu.Game_sound = Sound(scene, root, "Menu Music", engine::SoundSynth::MenuMusic(), true);
  // The outline sprite is at index 0 and the rounded one at index 1. The sound setting and the
  // three control settings use the same pair in the same order.
  menu.AudioMode = {HudStyle::OutlineSprite(), HudStyle::RoundedSprite()};
  menu.ControlsTilt = menu.ControlsSteer = menu.ControlsButton = menu.AudioMode;

  BuildShowroom(scene, menu);
  // Main screen, panels and dialogs all go under the same root, and later ones lie over earlier
  // ones. Changing the order of these calls therefore changes which panel covers which.
  built.modesTip = &BuildMainScreen(scene, root, menu);
  built.avatars = &menu_scene::BuildAvatarPanel(scene, root, menu);
  built.levels = &menu_scene::BuildLevelScreen(scene, root, menu);
  menu_scene::BuildBusPanel(scene, root, menu);
  built.rating = &menu_scene::BuildSmallPanels(scene, root, menu);
  menu_scene::BuildLoadingAndDialogs(scene, root, menu);
  built.update = &menu_scene::BuildUpdateNotice(scene, root);
  built.savingNotice = &menu_scene::BuildSavingNotice(scene, root);
  // Over every panel, so that an answer shows whichever is open.
  MenuToast::Build(scene, root);
  return built;
}

}  // namespace game
