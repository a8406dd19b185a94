// The menu scene's screens below the main one: avatar, level grid, the small panels, loading
// and the dialogs.

#include "game/menu/MenuSceneScreens.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/hud/HudStyle.h"
#include "game/hud/LoadingScreen.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/AvatarPortrait.h"
#include "game/menu/AvatarSelection.h"
#include "game/menu/CheckForUpdate.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/MenuSceneParts.h"
#include "game/menu/MinimapNorthUpSetting.h"
#include "game/menu/RatingBar.h"
#include "game/menu/SavingNotice.h"
#include "game/menu/ShopContentView.h"
#include "game/menu/setcash.h"
#include "game/state/SharedPref.h"

namespace game::menu_scene {

using engine::Vec2;

namespace {

// The prefix is used as it stands, so a space must be part of it: "Level " with 3 gives "Level 3",
// while "Avatar" with 3 gives "Avatar3".
std::string Numbered(const char* prefix, int n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

}  // namespace

// Builds a hidden dialog in two layers: a dimming image over the whole parent, and a centred frame
// on it that carries the title. The frame is returned for the caller to fill; the dimming layer is
// its Parent(), and that is the object to switch on and off. It stands outside the unnamed
// namespace because the bus panel's builder uses it too.
engine::SceneObject& Dialog(engine::Scene& scene, engine::SceneObject& root, const char* name,
                            const char* title, Vec2 size) {
  engine::UiRect& dim = HudStyle::Fill(scene, root, name);
  dim.Object().AddComponent<engine::Image>().Color(HudStyle::kDim);
  engine::UiRect& frame =
      HudStyle::Place(scene, dim.Object(), "Frame", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  HudStyle::Frame(frame, HudStyle::kPanel);
  // The title takes the strip from 20 to 100 below the frame's top edge, so a caller's own
  // controls should start lower than that.
  engine::UiRect& heading = HudStyle::Place(scene, frame.Object(), "Title", {0.5f, 1.0f},
                                            {0.0f, -60.0f}, {size.x, 80.0f});
  HudStyle::Label(scene, heading.Object(), "Title Text", title, 52,
                  engine::TextAnchor::MiddleCenter, HudStyle::kAccent);
  // The dialog is hidden before the caller fills it. Later lookups among its children therefore
  // have to include inactive objects.
  dim.Object().SetActive(false);
  return frame.Object();
}

namespace {

// Makes both name fields, the one typed into and the read-only one on the main screen, so the two
// share a look and a length limit.
engine::InputField& Field(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                          Vec2 anchor, Vec2 position, Vec2 size, bool editable) {
  engine::UiRect& rect = HudStyle::Place(scene, parent, name, anchor, position, size);
  HudStyle::Frame(rect, HudStyle::kPanelLight);
  engine::InputField& field = rect.Object().AddComponent<engine::InputField>();
  // The field draws its contents through this label. BuildAvatarPanel also reads it back through
  // TextComponent(), so it has to be set here.
  field.TextComponent(&HudStyle::Label(scene, rect.Object(), "Text", "", 40));
  field.CharacterLimit(16);
  field.Interactable(editable);
  return field;
}

}  // namespace

// Main_Menu must be set before this call, because its object is dereferenced at once to take the
// picture and the name field. Returns the component that ties those to the dialog.
AvatarSelection& BuildAvatarPanel(engine::Scene& scene, engine::SceneObject& root,
                                  MenuManager& menu) {
  engine::SceneObject& main = *menu.Main_Menu.Get();
  // Sits on root and not on the dialog, since it also serves the main screen and must not be
  // switched off when the panel closes.
  AvatarSelection& avatars = root.AddComponent<AvatarSelection>();
  menu._avatarPanel = avatars;
  // On the main screen: the chosen picture (a button that reopens the panel) and the name.
  engine::UiRect& pic =
      HudStyle::Place(scene, main, "Avatar", {0.0f, 1.0f}, {90.0f, -90.0f}, {130.0f, 130.0f});
  avatars.AvatarPic = pic.Object().AddComponent<engine::Image>();
  pic.Object().AddComponent<engine::Button>().OnClick().AddListener(
      Call(menu, &MenuManager::_btnShowAvtarCall));
  // Not editable: the name is typed in the dialog's field and merely shown here.
  avatars.PlayerName =
      Field(scene, main, "Player Name", {0.0f, 1.0f}, {340.0f, -90.0f}, {340.0f, 80.0f}, false);

  engine::SceneObject& panel =
      Dialog(scene, root, "Avatar Panel", "WHO IS DRIVING?", {1100.0f, 720.0f});
  avatars.AvatarPanel = panel.Parent();
  engine::InputField& nameField =
      Field(scene, panel, "Name Field", {0.5f, 1.0f}, {0.0f, -180.0f}, {600.0f, 90.0f}, true);
  // Despite its name this holds the editable field itself, while UserName holds the text inside
  // that field.
  avatars._placeHolder = nameField;
  avatars.UserName = nameField.TextComponent();
  // Avatars count from 1 for Draw, AvatarSelected and the object names, but from 0 in the arrays.
  // For k = 3 the index is 2 and x is -360 + 480 = 120; the four stand at -360, -120, 120 and 360,
  // even about the centre.
  for (int k = 1; k <= 4; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    avatars.Picture[index] = AvatarPortrait::Draw(k);
    const float x = -360.0f + 240.0f * static_cast<float>(k - 1);
    engine::UiRect& mark = HudStyle::Place(scene, panel, Numbered("Highlight", k), {0.5f, 0.5f},
                                           {x, -20.0f}, {200.0f, 200.0f});
    // Made before the button and 30 wider, so the button covers its middle and a ring 15 wide
    // shows around the portrait.
    HudStyle::Disc(mark, HudStyle::kAccent);
    avatars.PictureHighlighter[index] = mark.Object();
    engine::Button& pick = HudStyle::MakeButton(
        scene, panel, Numbered("Avatar", k), "", {0.5f, 0.5f}, {x, -20.0f}, {170.0f, 170.0f},
        HudStyle::kText, Call(avatars, &AvatarSelection::AvatarSelected, k), true);
    // Reuses the sprite stored in Picture, so the button and the picture kept for this choice are
    // the same drawing.
    pick.GetComponent<engine::Image>()->Sprite(avatars.Picture[index]);
  }
  HudStyle::MakeButton(scene, panel, "Continue", "CONTINUE", {0.5f, 0.0f}, {0.0f, 90.0f},
                       {360.0f, 100.0f}, HudStyle::kGo,
                       Call(avatars, &AvatarSelection::ContinueButton));
  return avatars;
}

// The number of levels is read from the menu while building, so _totalLevels must have its final
// value before this call; a later change adds no buttons.
LevelManager& BuildLevelScreen(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu) {
  engine::UiRect& screen = HudStyle::Fill(scene, root, "Level_Menu");
  screen.Object().AddComponent<engine::Image>().Color(HudStyle::kDim);
  menu.Level_Menu = screen.Object();
  LevelManager& levels = screen.Object().AddComponent<LevelManager>();
  levels._totalLevels = menu._totalLevels;
  HudStyle::Label(scene,
                  HudStyle::Place(scene, screen.Object(), "Title", {0.5f, 1.0f}, {0.0f, -80.0f},
                                  {900.0f, 100.0f})
                      .Object(),
                  "Text", "SELECT LEVEL", 60, engine::TextAnchor::MiddleCenter, HudStyle::kAccent);
  // Fills the grid row by row, left to right. Level 13 gets column 2 and row 1, so x = -810 + 360
  // = -450 and y = 200 - 190 = 10. Ten columns run from -810 to 810, even about the centre;
  // another column count needs another starting x.
  for (int n = 1; n <= menu._totalLevels; ++n) {
    const int column = (n - 1) % MenuSceneBuilder::kLevelColumns;
    const int row = (n - 1) / MenuSceneBuilder::kLevelColumns;
    const Vec2 position{-810.0f + 180.0f * static_cast<float>(column),
                        200.0f - 190.0f * static_cast<float>(row)};
    engine::Button& button = HudStyle::MakeButton(
        scene, screen.Object(), Numbered("Level ", n), std::to_string(n), {0.5f, 0.5f}, position,
        {150.0f, 150.0f}, HudStyle::kInfo, Call(menu, &MenuManager::play_level, n));
    // Level 1 is open from the start; the rest wait for their locks to be opened.
    button.Interactable(n == 1);
    // Covers the whole button as its child, so it moves with the button and can be hidden without
    // touching the number beneath.
    engine::UiRect& lock = HudStyle::Fill(scene, button.Object(), "Lock");
    engine::Image& lockImage = HudStyle::Frame(lock, {0.06f, 0.07f, 0.11f, 0.97f});
    // A padlock over the word: the shackle's ring, half hidden behind the body.
    engine::UiRect& shackle = HudStyle::Place(scene, lock.Object(), "Shackle", {0.5f, 0.5f},
                                              {0.0f, 34.0f}, {54.0f, 54.0f});
    // The ring spans 7 to 61 above the centre and the body reaches up to 29, so the ring's lower
    // 22 units vanish behind it. That works because the body is made after the ring and drawn over
    // it.
    auto& ring = shackle.Object().AddComponent<engine::Image>();
    ring.Sprite(HudStyle::RingSprite());
    ring.Color(HudStyle::kMutedText);
    // Decoration must not catch touches, so the ring and the body are both left out of hit
    // testing.
    ring.RaycastTarget(false);
    engine::UiRect& body =
        HudStyle::Place(scene, lock.Object(), "Body", {0.5f, 0.5f}, {0.0f, 4.0f}, {70.0f, 50.0f});
    HudStyle::Frame(body, HudStyle::kAccent).RaycastTarget(false);
    engine::UiRect& word = HudStyle::Place(scene, lock.Object(), "Caption", {0.5f, 0.0f},
                                           {0.0f, 28.0f}, {150.0f, 40.0f});
    HudStyle::Label(scene, word.Object(), "Text", "LOCKED", 24, engine::TextAnchor::MiddleCenter,
                    HudStyle::kMutedText);
    // Must agree with the Interactable call above: a level is either open without a lock or closed
    // with one.
    lock.Object().SetActive(n != 1);
    // Level 1 is added too, though its lock is hidden, so that level n is found at index n - 1.
    levels.images.push_back(&lockImage);
  }
  HudStyle::MakeButton(scene, screen.Object(), "Back", "BACK", {0.0f, 0.0f}, {140.0f, 80.0f},
                       {220.0f, 100.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::BackToMainScreen));
  return levels;
}

// Builds six dialogs: settings, rating, other games, sharing, cash shop and quit. Each gives its
// outer object to the menu, and its closing button calls the menu's own panel method with false
// instead of hiding the object directly, so opening and closing stay in one place. Returns the
// rating component, which the caller could not otherwise reach from the menu's fields set here.
RatingBar& BuildSmallPanels(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu) {
  // Settings: sound and the three control schemes.
  engine::SceneObject& settings =
      Dialog(scene, root, "settings_panel", "SETTINGS", {1100.0f, 640.0f});
  menu.settings_panel = *settings.Parent();
  menu.sound =
      HudStyle::MakeButton(scene, settings, "Sound", "SOUND", {0.5f, 0.5f}, {0.0f, 110.0f},
                           {360.0f, 100.0f}, HudStyle::kInfo, Call(menu, &MenuManager::Set_sound));
  menu.ArrowButton = HudStyle::MakeButton(scene, settings, "Arrows", "ARROWS", {0.5f, 0.5f},
                                          {-320.0f, -60.0f}, {280.0f, 100.0f}, HudStyle::kInfo,
                                          Call(menu, &MenuManager::ArrowButtonFunc));
  menu.TiltButton = HudStyle::MakeButton(scene, settings, "Tilt", "TILT", {0.5f, 0.5f},
                                         {0.0f, -60.0f}, {280.0f, 100.0f}, HudStyle::kInfo,
                                         Call(menu, &MenuManager::TiltButtonFunc));
  menu.SteerButton = HudStyle::MakeButton(scene, settings, "Steering Wheel", "WHEEL", {0.5f, 0.5f},
                                          {320.0f, -60.0f}, {280.0f, 100.0f}, HudStyle::kInfo,
                                          Call(menu, &MenuManager::SteerButtonFunc));
  // The minimap's north-up choice: a check box with its caption.
  engine::UiRect& box = HudStyle::Place(scene, settings, "North Up Box", {0.5f, 0.5f},
                                        {-200.0f, -160.0f}, {56.0f, 56.0f});
  HudStyle::Frame(box, HudStyle::kPanelLight);
  // The tick is 34 wide in a box of 56, which leaves a rim of 11 showing on each side when it is
  // on.
  engine::UiRect& tick =
      HudStyle::Place(scene, box.Object(), "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f});
  auto& northUp = box.Object().AddComponent<engine::Toggle>();
  northUp.Checkmark(&HudStyle::Frame(tick, HudStyle::kGo));
  engine::UiRect& caption = HudStyle::Place(scene, settings, "North Up Caption", {0.5f, 0.5f},
                                            {60.0f, -160.0f}, {440.0f, 56.0f});
  HudStyle::Label(scene, caption.Object(), "Text", "MAP NORTH UP", 34,
                  engine::TextAnchor::MiddleLeft);
  // Bound after the checkmark is attached, so the setting receives a finished toggle.
  settings.AddComponent<MinimapNorthUpSetting>().Bind(northUp);
  HudStyle::MakeButton(scene, settings, "Close", "CLOSE", {0.5f, 0.0f}, {0.0f, 80.0f},
                       {260.0f, 90.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::SettingPanel, false));

  // Rating: five stars, the store and the feedback mail.
  engine::SceneObject& rate =
      Dialog(scene, root, "rating_panel", "ENJOYING THE RIDE?", {1100.0f, 640.0f});
  menu.rating_panel = *rate.Parent();
  // Sits on the frame, and its buttons below call it directly, whereas the store and close buttons
  // go through the menu.
  RatingBar& stars = rate.AddComponent<RatingBar>();
  // The star's number is zero-based both in the call and in the list, so slot i answers for
  // stars[i]; just the object name counts from 1. The fourth star has i = 3 and x = -320 + 480 =
  // 160.
  for (int i = 0; i < 5; ++i) {
    const float x = -320.0f + 160.0f * static_cast<float>(i);
    engine::UiRect& back = HudStyle::Place(scene, rate, Numbered("Star Slot ", i + 1), {0.5f, 0.5f},
                                           {x, 60.0f}, {130.0f, 130.0f});
    HudStyle::Disc(back, HudStyle::kPanelLight);
    engine::UiRect& lit = HudStyle::Fill(scene, back.Object(), "Lit");
    // The list holds the lit discs, not the grey slots behind them, so a slot stays visible
    // whatever its star's state.
    stars.stars.push_back(&HudStyle::Disc(lit, HudStyle::kAccent));
    lit.Object().AddComponent<engine::Button>();
    back.Object().AddComponent<engine::Button>().OnClick().AddListener(
        Call(stars, &RatingBar::onStarCheck, i));
    // Turns off the image just added, not its object: each star begins unlit, and lighting it
    // takes no more than enabling the image.
    stars.stars.back()->Enabled(false);
  }
  HudStyle::MakeButton(scene, rate, "Rate", "RATE", {0.5f, 0.0f}, {-300.0f, 80.0f}, {260.0f, 90.0f},
                       HudStyle::kGo, Call(stars, &RatingBar::OkFeedback));
  // Straight to the game's store page, whatever the stars say.
  HudStyle::MakeButton(scene, rate, "Store Page", "OPEN STORE", {0.5f, 0.5f}, {0.0f, -90.0f},
                       {300.0f, 80.0f}, HudStyle::kInfo,
                       Call(menu, &MenuManager::_btnRateGameCall));
  HudStyle::MakeButton(scene, rate, "Feedback", "FEEDBACK", {0.5f, 0.0f}, {0.0f, 80.0f},
                       {260.0f, 90.0f}, HudStyle::kInfo, Call(stars, &RatingBar::sendMail));
  HudStyle::MakeButton(scene, rate, "Close", "CLOSE", {0.5f, 0.0f}, {300.0f, 80.0f},
                       {260.0f, 90.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::RatingPanel, false));

  engine::SceneObject& more = Dialog(scene, root, "More_Games", "MORE GAMES", {1000.0f, 560.0f});
  menu.More_Games = *more.Parent();
  HudStyle::MakeButton(scene, more, "City Taxi", "CITY TAXI", {0.5f, 0.5f}, {-220.0f, 20.0f},
                       {380.0f, 120.0f}, HudStyle::kInfo,
                       Call(menu, &MenuManager::_btnOtherGameOneCall));
  HudStyle::MakeButton(scene, more, "Cargo Truck", "CARGO TRUCK", {0.5f, 0.5f}, {220.0f, 20.0f},
                       {380.0f, 120.0f}, HudStyle::kInfo,
                       Call(menu, &MenuManager::_btnOtherGameTwoCall));
  // The two buttons differ in width, hence the uneven offsets: they span -310 to -10 and 50 to
  // 310, so the pair's outer edges stay even about the centre.
  HudStyle::MakeButton(scene, more, "All Games", "ALL OUR GAMES", {0.5f, 0.0f}, {-160.0f, 80.0f},
                       {300.0f, 90.0f}, HudStyle::kGo, Call(menu, &MenuManager::_btnMoreGameCall));
  HudStyle::MakeButton(scene, more, "Close", "CLOSE", {0.5f, 0.0f}, {180.0f, 80.0f},
                       {260.0f, 90.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::MoreGamePanel, false));

  engine::SceneObject& share = Dialog(scene, root, "share_Game", "TELL A FRIEND", {900.0f, 480.0f});
  menu.share_Game = *share.Parent();
  HudStyle::MakeButton(scene, share, "Share", "SHARE", {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 120.0f},
                       HudStyle::kGo, Call(menu, &MenuManager::_btnShareCall));
  HudStyle::MakeButton(scene, share, "Close", "CLOSE", {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 90.0f},
                       HudStyle::kPanelLight, Call(menu, &MenuManager::SharePanel, false));

  // The cash shop: watch an ad for cash.
  engine::SceneObject& shop = Dialog(scene, root, "shopPanel", "FREE CASH", {1000.0f, 600.0f});
  menu.shopPanel = *shop.Parent();
  engine::UiRect& content =
      HudStyle::Place(scene, shop, "Content", {0.5f, 0.5f}, {0.0f, 10.0f}, {900.0f, 260.0f});
  // The view is given the rect of the object it sits on, the one that holds the two ad buttons.
  content.Object().AddComponent<ShopContentView>()._rectTransform = content;
  // What the player holds, as the shop's ads add to it.
  engine::UiRect& held =
      HudStyle::Place(scene, shop, "Cash", {0.5f, 1.0f}, {0.0f, -140.0f}, {600.0f, 60.0f});
  engine::Text& heldText = HudStyle::Label(scene, held.Object(), "Cash Text", "", 40,
                                           engine::TextAnchor::MiddleCenter, HudStyle::kText);
  heldText.Object().AddComponent<setcash>()._prefVariables = &SharedPref::Instance();
  // Just the number 1 or 2 is passed on; the sum is plain caption text. Changing the caption alone
  // does not change what is paid.
  HudStyle::MakeButton(scene, content.Object(), "Interstitial Cash", "WATCH AD  +100$",
                       {0.5f, 0.5f}, {-220.0f, 0.0f}, {400.0f, 150.0f}, HudStyle::kInfo,
                       Call(menu, &MenuManager::GetCashWithAds, 1));
  HudStyle::MakeButton(scene, content.Object(), "Video Cash", "WATCH VIDEO  +200$", {0.5f, 0.5f},
                       {220.0f, 0.0f}, {400.0f, 150.0f}, HudStyle::kGo,
                       Call(menu, &MenuManager::GetCashWithAds, 2));
  HudStyle::MakeButton(scene, shop, "Close", "CLOSE", {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 90.0f},
                       HudStyle::kPanelLight, Call(menu, &MenuManager::Shop_Panel, false));

  engine::SceneObject& quit =
      Dialog(scene, root, "Exit_Menu", "LEAVE THE DEPOT?", {900.0f, 440.0f});
  menu.Exit_Menu = *quit.Parent();
  // The quitting button wears the danger colour and the staying one the go colour, with a gap of
  // 60 between them.
  HudStyle::MakeButton(scene, quit, "Yes", "QUIT", {0.5f, 0.0f}, {-170.0f, 100.0f},
                       {280.0f, 100.0f}, HudStyle::kDanger, Call(menu, &MenuManager::_btnQuitCall));
  HudStyle::MakeButton(scene, quit, "No", "STAY", {0.5f, 0.0f}, {170.0f, 100.0f}, {280.0f, 100.0f},
                       HudStyle::kGo, Call(menu, &MenuManager::QuitPanel, false));
  return stars;
}

// The component goes on root, because the dialog starts hidden and a component on it would be
// switched off along with it. It keeps the dialog's outer object to show the notice.
CheckForUpdate& BuildUpdateNotice(engine::Scene& scene, engine::SceneObject& root) {
  engine::SceneObject& notice =
      Dialog(scene, root, "VersionUpdatePanel", "UPDATE AVAILABLE", {900.0f, 440.0f});
  CheckForUpdate& check = root.AddComponent<CheckForUpdate>();
  check.VersionUpdatePanel = *notice.Parent();
  engine::Text& body =
      HudStyle::Label(scene, notice, "Message", "A new version of Quarrowen is in the store.", 40);
  // The sentence is a single long line, so it has to wrap to stay inside the frame.
  body.Wrap(true);
  HudStyle::MakeButton(scene, notice, "Update", "UPDATE", {0.5f, 0.0f}, {-170.0f, 90.0f},
                       {280.0f, 100.0f}, HudStyle::kGo,
                       Call(check, &CheckForUpdate::CheckVersionYes));
  HudStyle::MakeButton(scene, notice, "Later", "LATER", {0.5f, 0.0f}, {170.0f, 90.0f},
                       {280.0f, 100.0f}, HudStyle::kPanelLight,
                       Call(check, &CheckForUpdate::CheckVersionLater));
  return check;
}

// Unlike the dialogs, the strip is not hidden here and has no title or button. To lie above the
// other screens it has to be added to root after them, since later children are drawn on top.
SavingNotice& BuildSavingNotice(engine::Scene& scene, engine::SceneObject& root) {
  // Between the title and the balance, above every screen of the menu.
  engine::UiRect& strip =
      HudStyle::Place(scene, root, "Saving Notice", {0.5f, 1.0f}, {0.0f, -36.0f}, {1000.0f, 56.0f});
  HudStyle::Frame(strip, HudStyle::kDanger);
  auto& notice = strip.Object().AddComponent<SavingNotice>();
  // Points back at the component's own object, so hiding the notice also switches off the
  // component.
  notice.notice = strip.Object();
  notice.message =
      HudStyle::Label(scene, strip.Object(), "Text", "", 28, engine::TextAnchor::MiddleCenter,
                      HudStyle::kText, engine::FontStyle::Normal);
  return notice;
}

// Builds the two overlays that the menu drives itself, and hands it their parts: the loading panel
// with its bar, and a general message box whose words are set at run time.
void BuildLoadingAndDialogs(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu) {
  const LoadingScreen loading = LoadingScreen::Build(scene, root, "pnl_Loading");
  menu.pnl_Loading = loading.panel->Object();
  menu._loadingBar = loading.bar;
  // Hidden by hand, as the loading screen is not made by Dialog, which would have done it.
  loading.panel->Object().SetActive(false);

  engine::SceneObject& message = Dialog(scene, root, "Message Dialog", "", {900.0f, 420.0f});
  // Placed on the outer, dimming object, so the component and the whole box go on and off
  // together. The title is left empty and the message starts empty too.
  MessageDialogPanel& dialog = message.Parent()->AddComponent<MessageDialogPanel>();
  // The component's panel field refers to the component itself, because it already sits on the
  // object to be shown.
  dialog._messageDialogPanel = dialog;
  dialog._messgeTextView = HudStyle::Label(scene, message, "Message", "", 42);
  engine::Button& ok = HudStyle::MakeButton(
      scene, message, "Ok", "ok", {0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 90.0f}, HudStyle::kGo,
      Call(dialog, &MessageDialogPanel::ShowMessageDialog, false));
  // The caption was made inside MakeButton, so it has to be looked up. The true argument takes in
  // inactive objects, which matters because Dialog has already hidden the box.
  dialog._messgeBtnTextView = ok.Object().GetComponentInChildren<engine::Text>(true);
  menu._messageDialog = dialog;
}

}  // namespace game::menu_scene
