/*
 * Prepares the shared state of a menu test and registers scene builders, but leaves opening the
 * menu to the test. OpenMenu loads the scene, which runs BuildMenu; that wires a new MenuManager
 * and points menu, dialog, dialogText and shopContent at the new objects. Every further load
 * builds the scene again, so a reference taken before it must be fetched anew. Tests then act
 * through Menu() or PressBack and read the outcome through Shown, Usable, ImageOf and TextOf,
 * which accept an unwired reference, or through Must, which throws on one.
 */
#pragma once
// The main menu scene in miniature, for the menu's behaviour: every panel, button, notice (with
// its text), the buy confirmation and the detail panel wired to one MenuManager, one camera
// viewpoint per bus, an ad facade that was never started (its interstitials call back at once), the
// shipped bus catalogue, a recording share sheet and a gameplay scene that only marks its arrival.

#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdsController.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ShopContentView.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/state/SceneList.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace game::testing_support {

// A derived fixture that overrides SetUp calls this one first, and one that overrides TearDown
// calls this one last. Until OpenMenu has run, menu is null and Menu() throws.
class MenuSceneFixture : public MenuFixture {
 protected:
  // Both indices come from the game's own scene list, so a load requested by the game code reaches
  // the scenes registered below.
  static constexpr int kMenu = kMenuScene.buildIndex;
  static constexpr int kGamePlay = kGameplayScene.buildIndex;

  void SetUp() override {
    // The base goes first, since the engine and the content directory used below come from it.
    MenuFixture::SetUp();
    // Without copy options this takes the files directly in the folder, not those in subfolders,
    // and throws if a target file already exists.
    std::filesystem::copy(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "buses",
                          ContentDirectory() / "buses");
    SharedVehicalInfo::Instance();
    // The catalogue is shared by all tests; the reload returns it to its authored flags, so a bus
    // bought in one test is not owned in the next. It follows the copy so that the bus files are
    // in place.
    ReloadSharedAssets();
    engine::ShareSheet::SetCurrent(&sheet_);
    // Half volume is neither of the values the menu's start sets, 1 for sound on and 0 for off, so
    // a start that left the volume alone would show.
    engine::AudioListener::Volume(0.5f);
    // All are white and differ only in their first size, 1 to 4, which is what lets a comparison
    // tell the off picture from the on picture.
    for (int i = 0; i < 4; ++i)
      sprites_.push_back(engine::UiSprite::Solid(1 + i, 1, {255, 255, 255, 255}));
    // Created once in the scene active before the menu, and not again by BuildMenu, so the pointer
    // is good only while this object survives scene loads.
    ads = &Engine().ActiveScene().CreateObject("AdsController").AddComponent<AdsController>();
    // The builder captures the fixture and runs at every load of the menu, not just the first.
    Engine().RegisterScene(kMenu, kMenuScene.Name(),
                           [this](engine::Scene& scene) { BuildMenu(scene); });
    Engine().RegisterScene(kGamePlay, kGameplayScene.Name(),
                           [](engine::Scene& scene) { scene.CreateObject("GamePlay"); });
  }

  void TearDown() override {
    // The current share sheet points at a member of this fixture, so it is cleared before the
    // member is destroyed.
    engine::ShareSheet::SetCurrent(nullptr);
    engine::AudioListener::Volume(1.0f);
    MenuFixture::TearDown();
  }

  SharedPref& Prefs() const { return SharedPref::Instance(); }
  const SharedPref::SharedVariables& Keys() const { return Prefs().PrefVar(); }
  SharedGlobalVariables& Globals() const { return SharedGlobalVariables::Instance(); }
  SharedVehicalInfo& Catalogue() const { return SharedVehicalInfo::Instance(); }
  int BusCount() const { return static_cast<int>(Catalogue().VehicalList().size()); }
  engine::RecordingShareSheet& Sheet() { return sheet_; }
  const engine::UiSprite& SpriteOff() const { return sprites_[0]; }
  const engine::UiSprite& SpriteOn() const { return sprites_[1]; }

  // Loads the menu and runs its first frame.
  void OpenMenu() {
    Engine().LoadScene(kMenu);
    // One frame is enough for the scene change to show; the second ensures that the menu's own
    // first frame has run before the test goes on.
    Engine().RunFrames(2, 0.02f);
    // A fatal assertion leaves only this helper: if the load fails, the calling test is marked as
    // failed but still runs its next line.
    ASSERT_EQ(Engine().ActiveScene().BuildIndex(), kMenu);
  }

  // Looks at the object's own switch, so a button in a hidden panel can still count as shown. An
  // unwired reference counts as hidden, so expecting false does not prove that the object exists.
  static bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.Get();
    return target != nullptr && target->ActiveSelf();
  }
  // For components, judged by the object they sit on. A reference to a scene object takes the
  // overload above, as a plain function wins over an equally good template.
  template <typename T>
  static bool Shown(const engine::Ref<T>& component) {
    const T* target = component.Get();
    return target != nullptr && target->Object().ActiveSelf();
  }
  // Independent of Shown: a button can be visible and refuse presses, as the tests of the buy
  // button expect.
  static bool Usable(const engine::Ref<engine::Button>& button) {
    const engine::Button* target = button.Get();
    return target != nullptr && target->Interactable();
  }
  // The picture on a button, empty when it has none.
  static engine::UiSprite ImageOf(const engine::Ref<engine::Button>& button) {
    const engine::Button* target = button.Get();
    const engine::Image* image =
        target != nullptr ? target->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->Sprite() : engine::UiSprite{};
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* target = text.Get();
    // The marker keeps an unwired text apart from one that is wired but empty.
    return target != nullptr ? target->Content() : "<no text>";
  }
  // Unwired or absent things fail the test instead of crashing it.
  template <typename T>
  static T& Must(T* thing) {
    // Thrown because a fatal test assertion can be used only in a function returning void, and
    // this one returns a reference.
    if (thing == nullptr) throw std::runtime_error("missing in the test scene");
    return *thing;
  }
  MenuManager& Menu() const { return Must(menu); }
  // Positions count from 1, as in the menu's Bus list.
  SharedVehicalInfo::Vehical& BusAt(int position) const {
    return Must(Catalogue().AtPosition(position));
  }

  // A press of the device's back key in one frame, held over `heldFrames` more.
  void PressBack(int heldFrames = 0) {
    engine::Input& input = engine::Input::Current();
    // Each frame is opened before its event is handed over, so that the press belongs to the frame
    // run next.
    input.NewFrame(0.02f);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(down);
    Engine().RunFrame(0.02f);
    // These frames bring no event, so the key stays down without a second press. PressBack(3) runs
    // five frames in all: the press, three held and the release.
    for (int i = 0; i < heldFrames; ++i) {
      input.NewFrame(0.02f);
      Engine().RunFrame(0.02f);
    }
    // The release gets a frame of its own, so a following PressBack starts with the key up.
    input.NewFrame(0.02f);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(up);
    Engine().RunFrame(0.02f);
  }

  // None of these pointers owns its object. SetUp fills ads; the other four are null until the
  // menu is first built.
  MenuManager* menu = nullptr;
  AdsController* ads = nullptr;
  MessageDialogPanel* dialog = nullptr;
  engine::Text* dialogText = nullptr;
  engine::UiRect* shopContent = nullptr;

 private:
  engine::Button& MakeButton(engine::Scene& scene, const std::string& name,
                             engine::SceneObject* parent) {
    auto& object = scene.CreateObject(name, parent);
    // The picture sits on the button's own object, which is where ImageOf looks for it.
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }
  engine::Image& MakeImage(engine::Scene& scene, const std::string& name,
                           engine::SceneObject* parent) {
    return scene.CreateObject(name, parent).AddComponent<engine::Image>();
  }
  engine::Text& MakeText(engine::Scene& scene, const std::string& name,
                         engine::SceneObject* parent) {
    return scene.CreateObject(name, parent).AddComponent<engine::Text>();
  }
  // A hidden notice of the bus panel, with its text.
  engine::Image& MakeNotice(engine::Scene& scene, const std::string& name,
                            engine::SceneObject* parent,
                            engine::Ref<engine::Text>* text = nullptr) {
    engine::Image& notice = MakeImage(scene, name, parent);
    engine::Text& words = MakeText(scene, "Text", &notice.Object());
    // Only notices whose wording the menu changes hand their text back; for the others the text is
    // just a child.
    if (text != nullptr) *text = words;
    // Hidden from the start, so a notice that shows later was raised by the menu.
    notice.Object().SetActive(false);
    return notice;
  }

  void BuildMenu(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    // Panels are created active, so a test that finds one hidden after start-up sees the menu's
    // work and not the fixture's.
    auto panel = [&](const char* name) {
      return engine::Ref<engine::SceneObject>(scene.CreateObject(name, &canvas));
    };
    auto& managerObject = scene.CreateObject("MenuManager");
    MenuManager& m = managerObject.AddComponent<MenuManager>();
    menu = &m;
    m.Main_Menu = panel("Main_Menu");
    m.Level_Menu = panel("Level_Menu");
    m.Bus_Menu = panel("Bus_Menu");
    m.settings_panel = panel("settings_panel");
    m.rating_panel = panel("rating_panel");
    m.More_Games = panel("More_Games");
    m.share_Game = panel("share_Game");
    m.shopPanel = panel("shopPanel");
    m.Exit_Menu = panel("Exit_Menu");
    m.pnl_Loading = panel("pnl_Loading");
    engine::UiRect& content = engine::UiRect::Create(scene, m.shopPanel.Get(), "ShopContent");
    content.WorldPosition({100.0f, 10.0f, 0.0f});
    shopContent = &content;
    content.Object().AddComponent<ShopContentView>()._rectTransform = content;
    m.shopPanel->SetActive(false);  // as authored: the start-up does not hide the shop

    // The order matters: index 0 is the off picture and index 1 the on picture, matching SpriteOff
    // and SpriteOn.
    m.AudioMode = {sprites_[0], sprites_[1]};
    // All three schemes share one pair, so the chosen scheme is told by which button carries the
    // on picture.
    m.ControlsTilt = m.ControlsSteer = m.ControlsButton = {sprites_[0], sprites_[1]};
    m.sound = MakeButton(scene, "sound", m.settings_panel.Get());
    m.TiltButton = MakeButton(scene, "Tilt", m.settings_panel.Get());
    m.SteerButton = MakeButton(scene, "Steer", m.settings_panel.Get());
    m.ArrowButton = MakeButton(scene, "Arrow", m.settings_panel.Get());
    m._gameBalanceView =
        scene.CreateObject("Balance", m.Main_Menu.Get()).AddComponent<engine::Text>();

    engine::SceneObject* bus = m.Bus_Menu.Get();
    m.buy_btn = MakeButton(scene, "buy_btn", bus);
    m.ply_btn = MakeButton(scene, "ply_btn", bus);
    m.ok_btn = MakeButton(scene, "ok_btn", bus);
    m.nxt_btn = MakeButton(scene, "nxt_btn", bus);
    m.buy_now_btn = MakeButton(scene, "buy_now_btn", bus);
    m.steer = MakeButton(scene, "steer", bus);
    m.speed = MakeButton(scene, "speed", bus);
    // No field holds the two captions; they can be reached only as children of their buttons.
    MakeText(scene, "Caption", &m.steer->Object());
    MakeText(scene, "Caption", &m.speed->Object());
    m.img_msg = MakeNotice(scene, "img_msg", bus);
    m.no_cash = MakeNotice(scene, "no_cash", bus, &m.noCashText_);
    m.lim_speed = MakeNotice(scene, "lim_speed", bus);
    m.lim_steer = MakeNotice(scene, "lim_steer", bus);
    m.speed_dedution = MakeNotice(scene, "speed_dedution", bus, &m.speedDeductionText_);
    m.steer_dedution = MakeNotice(scene, "steer_dedution", bus, &m.steerDeductionText_);
    m.lock_img = scene.CreateObject("lock_img", bus);
    m.unlockText_ = MakeText(scene, "Unlock", m.lock_img.Get());
    // Placed under the canvas and not the bus panel, so hiding that panel does not hide the
    // confirmation.
    m.buyConfirmation_ = scene.CreateObject("Buy Confirmation", &canvas);
    m.buyConfirmationText_ = MakeText(scene, "Text", m.buyConfirmation_.Get());
    m.buyConfirmation_->SetActive(false);
    m._loadingBar = MakeImage(scene, "LoadingBar", m.pnl_Loading.Get());

    auto& detail = scene.CreateObject("Detail", bus);
    VehicalDetailPanel& panelDetail = detail.AddComponent<VehicalDetailPanel>();
    panelDetail._VehicalName_ = scene.CreateObject("Name", &detail).AddComponent<engine::Text>();
    panelDetail._priceTextView = scene.CreateObject("Price", &detail).AddComponent<engine::Text>();
    // The sliders get no range here: the detail panel sets its own in its first frame, such as 200
    // for speed and 60 for control.
    panelDetail._speedSlider = scene.CreateObject("Speed", &detail).AddComponent<engine::Slider>();
    panelDetail._brakeSlider = scene.CreateObject("Brake", &detail).AddComponent<engine::Slider>();
    panelDetail._controlSlider =
        scene.CreateObject("Control", &detail).AddComponent<engine::Slider>();
    panelDetail.speedNumber_ = MakeText(scene, "Speed Number", &detail);
    panelDetail.brakeNumber_ = MakeText(scene, "Brake Number", &detail);
    panelDetail.controlNumber_ = MakeText(scene, "Control Number", &detail);
    m._vehicalDetailPanel = panelDetail;

    auto& dialogObject = scene.CreateObject("MessageDialog", &canvas);
    dialog = &dialogObject.AddComponent<MessageDialogPanel>();
    // The dialog is its own panel: the object it shows and hides is the one it sits on.
    dialog->_messageDialogPanel = dialog;
    dialogText = &scene.CreateObject("Text", &dialogObject).AddComponent<engine::Text>();
    dialog->_messgeTextView = dialogText;
    dialogObject.SetActive(false);
    m._messageDialog = dialog;

    // The showroom: the camera and one viewpoint per bus, 10 m apart.
    m.Menu_Cam = scene.CreateObject("MenuCamera").AddComponent<engine::Camera>();
    // The empty first entry lets a bus position index the list directly, so Bus[1] is the first
    // bus and the list is one longer than the catalogue.
    m.Bus.push_back(nullptr);
    for (int i = 1; i <= BusCount(); ++i) {
      auto& point = scene.CreateObject("BusView" + std::to_string(i));
      // Bus 3 stands at x = 30 and bus 1 at x = 10, so browsing from one to the other is a 20 m
      // glide.
      point.GetTransform().Position({10.0f * static_cast<float>(i), 2.0f, -8.0f});
      m.Bus.push_back(&point.GetTransform());
    }
  }

  engine::Input input_;  // the current input while the test runs
  engine::RecordingShareSheet sheet_;
  // SpriteOff and SpriteOn return references into this list, so it must not grow after SetUp has
  // filled it.
  std::vector<engine::UiSprite> sprites_;
};

}  // namespace game::testing_support
