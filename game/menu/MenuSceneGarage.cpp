// The menu scene's garage: the bus panel with the detail card, the balance, the lock sign
// with the level that unlocks the bus, the browse arrows at the screen's sides, the tuning
// buttons, the buy confirmation and the panel's notices.

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "game/hud/HudStyle.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSceneParts.h"
#include "game/menu/MenuSceneScreens.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/menu/setcash.h"
#include "game/state/BusUpgrades.h"
#include "game/state/SharedPref.h"

namespace game::menu_scene {

using engine::Vec2;

namespace {

// The sliders glide to a bus's ratings in two seconds.
constexpr float kGlideSpeedUp = 25.0f;
// A track that stands out from the card, so that a low rating still reads as low.
constexpr engine::Vec4 kTrack{0.30f, 0.35f, 0.45f, 1.0f};

// Borrowed pointers to the two widgets that one Rating call makes. The widgets live on their scene
// objects, so BuildDetailCard can copy the pointers into the detail panel and let the row go.
struct RatingRow {
  engine::Slider* slider;
  engine::Text* number;
};

// A caption, the slider's track with its fill, and the rating's number at the right.
RatingRow Rating(engine::Scene& scene, engine::SceneObject& parent, const char* caption, float y) {
  // y runs from the card's top edge down to the row's centre, so it is negative. The three rows
  // sit at -240, -320 and -400, and at 60 high they leave 20 between neighbours.
  engine::UiRect& row =
      HudStyle::Place(scene, parent, caption, {0.5f, 1.0f}, {0.0f, y}, {520.0f, 60.0f});
  // Of the row's 520 units the caption takes 0 to 180, the track 195 to 445 and the number 450 to
  // 520, so widening one part means moving the others.
  engine::UiRect& label =
      HudStyle::Place(scene, row.Object(), "Label", {0.0f, 0.5f}, {90.0f, 0.0f}, {180.0f, 60.0f});
  HudStyle::Label(scene, label.Object(), "Text", caption, 30, engine::TextAnchor::MiddleLeft,
                  HudStyle::kMutedText);
  engine::UiRect& track =
      HudStyle::Place(scene, row.Object(), "Track", {0.0f, 0.5f}, {320.0f, 0.0f}, {250.0f, 24.0f});
  HudStyle::Frame(track, kTrack);
  engine::UiRect& fill = HudStyle::Fill(scene, track.Object(), "Fill");
  HudStyle::Frame(fill, HudStyle::kAccent);
  engine::Slider& slider = track.Object().AddComponent<engine::Slider>();
  slider.FillRect(&fill);
  // A rating must not be dragged by the player. Switching the slider off also puts its disabled
  // colour in force, which is why that colour is set to white below.
  slider.Interactable(false);
  // A display, not a control: no greyed-out look for the track.
  engine::ColorBlock look;
  look.disabled = engine::Vec4(1.0f);
  slider.Colors(look);
  engine::UiRect& value =
      HudStyle::Place(scene, row.Object(), "Value", {1.0f, 0.5f}, {-35.0f, 0.0f}, {70.0f, 60.0f});
  // Starts empty. The figure is written later through the returned pointer, which ends up in the
  // detail panel.
  engine::Text& number =
      HudStyle::Label(scene, value.Object(), "Text", "", 30, engine::TextAnchor::MiddleRight);
  return {&slider, &number};
}

// A notice over the bus panel, in the free part of the screen right of the detail card and
// between the arrows: its text above its OK button.
struct Notice {
  // Sits on the notice's outer rect, so its object is the whole notice, words and OK button
  // included.
  engine::Image* image;
  // Kept by callers whose words change; those with fixed words take the image and drop this.
  engine::Text* text;
};
// The text and the close action are taken by value and moved on, so callers can pass temporaries.
// The close action is all that OK does: hiding the notice is left to it.
Notice MakeNotice(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                  std::string text, std::function<void()> close) {
  engine::UiRect& rect =
      HudStyle::Place(scene, parent, name, {0.5f, 0.5f}, {310.0f, 0.0f}, {760.0f, 320.0f});
  engine::Image& image = HudStyle::Frame(rect, HudStyle::kPanel);
  engine::UiRect& words = HudStyle::Place(scene, rect.Object(), "Message", {0.5f, 1.0f},
                                          {0.0f, -95.0f}, {710.0f, 150.0f});
  engine::Text& label = HudStyle::Label(scene, words.Object(), "Text", std::move(text), 38);
  label.Wrap(true);
  HudStyle::MakeButton(scene, rect.Object(), "Close", "OK", {0.5f, 0.0f}, {0.0f, 60.0f},
                       {200.0f, 80.0f}, HudStyle::kGo, std::move(close));
  // Hiding the outer object takes the words and the button with it. Nothing is destroyed, so the
  // returned pointers stay good.
  rect.Object().SetActive(false);
  return {&image, &label};
}

// Hands its widgets to two holders: name, price and ratings go to the VehicalDetailPanel, the
// tuning buttons to the menu. Measured from the top of the 560 high card, the last rating row ends
// at 430 and the tuning buttons begin at 450, so a fourth row would need a taller card.
void BuildDetailCard(engine::Scene& scene, engine::SceneObject& panel, MenuManager& menu) {
  engine::UiRect& card =
      HudStyle::Place(scene, panel, "Detail", {0.0f, 0.5f}, {330.0f, 60.0f}, {580.0f, 560.0f});
  HudStyle::Frame(card, HudStyle::kPanel);
  VehicalDetailPanel& detail = card.Object().AddComponent<VehicalDetailPanel>();
  detail.timeMultiplier = kGlideSpeedUp;
  menu._vehicalDetailPanel = detail;
  engine::UiRect& name =
      HudStyle::Place(scene, card.Object(), "Name", {0.5f, 1.0f}, {0.0f, -60.0f}, {540.0f, 80.0f});
  detail._VehicalName_ = HudStyle::Label(scene, name.Object(), "Text", "", 48,
                                         engine::TextAnchor::MiddleCenter, HudStyle::kAccent);
  engine::UiRect& price = HudStyle::Place(scene, card.Object(), "Price", {0.5f, 1.0f},
                                          {0.0f, -140.0f}, {540.0f, 70.0f});
  detail._priceTextView = HudStyle::Label(scene, price.Object(), "Text", "", 44);
  const RatingRow speed = Rating(scene, card.Object(), "SPEED", -240.0f);
  const RatingRow brake = Rating(scene, card.Object(), "BRAKE", -320.0f);
  const RatingRow control = Rating(scene, card.Object(), "HANDLING", -400.0f);
  // Each slider goes with the number from its own row; crossing them would set one rating's bar
  // beside another's figure.
  detail._speedSlider = speed.slider;
  detail.speedNumber_ = speed.number;
  detail._brakeSlider = brake.slider;
  detail.brakeNumber_ = brake.number;
  detail._controlSlider = control.slider;
  detail.controlNumber_ = control.number;
  // The closure keeps its own copy of the word. BuildNotices passes the same "speed" and "steer"
  // to cashmsgpnl_off, so change the spelling in both places or in neither.
  menu.speed = HudStyle::MakeButton(scene, card.Object(), "Tune Speed", "SPEED+", {0.5f, 0.0f},
                                    {-140.0f, 70.0f}, {250.0f, 80.0f}, HudStyle::kPanelLight,
                                    Call(menu, &MenuManager::BuyUpgrade, std::string("speed")));
  menu.steer = HudStyle::MakeButton(scene, card.Object(), "Tune Steer", "STEER+", {0.5f, 0.0f},
                                    {140.0f, 70.0f}, {250.0f, 80.0f}, HudStyle::kPanelLight,
                                    Call(menu, &MenuManager::BuyUpgrade, std::string("steer")));
}

// The dialog hangs on root, the BUY button on the bus panel. The caller supplies corner, place and
// size so that BUY lands on exactly the spot used by PLAY, NEXT and SELECT.
void BuildBuyConfirmation(engine::Scene& scene, engine::SceneObject& root,
                          engine::SceneObject& panel, MenuManager& menu, Vec2 corner, Vec2 place,
                          Vec2 size) {
  engine::SceneObject& confirm =
      Dialog(scene, root, "Buy Confirmation", "BUY THIS BUS?", {900.0f, 560.0f});
  // Dialog returns the inner frame, while its parent is the dimmed, hidden object around it. The
  // menu needs the parent: switching on the frame alone would show nothing.
  menu.buyConfirmation_ = *confirm.Parent();
  engine::UiRect& words =
      HudStyle::Place(scene, confirm, "Message", {0.5f, 0.5f}, {0.0f, 30.0f}, {840.0f, 230.0f});
  menu.buyConfirmationText_ = HudStyle::Label(scene, words.Object(), "Text", "", 40);
  menu.buy_btn =
      HudStyle::MakeButton(scene, panel, "buy_btn", "BUY", corner, place, size, HudStyle::kAccent,
                           Call(menu, &MenuManager::OpenBuyConfirmation));
  menu.buy_now_btn =
      HudStyle::MakeButton(scene, confirm, "buy_now_btn", "BUY NOW", {0.5f, 0.0f}, {-170.0f, 90.0f},
                           {300.0f, 110.0f}, HudStyle::kGo, Call(menu, &MenuManager::buy_now));
  // Closing the confirmation goes back to the bus panel.
  engine::Ref<engine::SceneObject> confirmRef(*confirm.Parent());
  // The button's lambda outlives this function, so it keeps a Ref and a ready-made call instead of
  // references to the locals.
  std::function<void()> backToBuses = Call(menu, &MenuManager::Backto_BusMenu);
  HudStyle::MakeButton(scene, confirm, "Cancel", "CLOSE", {0.5f, 0.0f}, {170.0f, 90.0f},
                       {300.0f, 110.0f}, HudStyle::kPanelLight, [confirmRef, backToBuses] {
                         // If the dialog is already gone the hiding is skipped, but the return to
                         // the bus panel is still tried.
                         if (engine::SceneObject* shown = confirmRef.Get()) shown->SetActive(false);
                         backToBuses();
                       });
}

void BuildNotices(engine::Scene& scene, engine::SceneObject& root, engine::SceneObject& panel,
                  MenuManager& menu) {
  // Hangs on root, unlike the other notices, so switching off the bus panel does not take it
  // along.
  menu.img_msg = MakeNotice(scene, root, "img_msg", "NOT ENOUGH CASH FOR THIS BUS",
                            Call(menu, &MenuManager::BtnShowCashBuyDialog, false))
                     .image;
  const Notice noCash =
      MakeNotice(scene, panel, "no_cash", "NOT ENOUGH CASH", Call(menu, &MenuManager::no_cashhide));
  menu.no_cash = noCash.image;
  menu.noCashText_ = noCash.text;
  // Both limit messages quote this one constant, so they follow a change to it. With a limit of 5,
  // the first would end in "ALL 5 SPEED STEPS BOUGHT".
  const int most = BusUpgrades::kMostSteps;
  menu.lim_speed = MakeNotice(scene, panel, "lim_speed",
                              fmt::format("TOP SPEED REACHED\nALL {} SPEED STEPS BOUGHT", most),
                              Call(menu, &MenuManager::Off_maxMessage))
                       .image;
  menu.lim_steer =
      MakeNotice(scene, panel, "lim_steer",
                 fmt::format("BEST HANDLING REACHED\nALL {} HANDLING STEPS BOUGHT", most),
                 Call(menu, &MenuManager::Off_maxMessage))
          .image;
  // Made without words. The text goes to the menu along with the image, so that the message can be
  // filled in there.
  const Notice speedBought =
      MakeNotice(scene, panel, "speed_dedution", "",
                 Call(menu, &MenuManager::cashmsgpnl_off, std::string("speed")));
  menu.speed_dedution = speedBought.image;
  menu.speedDeductionText_ = speedBought.text;
  const Notice steerBought =
      MakeNotice(scene, panel, "steer_dedution", "",
                 Call(menu, &MenuManager::cashmsgpnl_off, std::string("steer")));
  menu.steer_dedution = steerBought.image;
  menu.steerDeductionText_ = steerBought.text;
}

}  // namespace

// Children made later are drawn over earlier ones, so the notices come last and lie above the
// card, the lock sign and the buttons. A new control belongs before them.
void BuildBusPanel(engine::Scene& scene, engine::SceneObject& root, MenuManager& menu) {
  engine::SceneObject& panel = HudStyle::Fill(scene, root, "Bus_Menu").Object();
  menu.Bus_Menu = panel;
  BuildDetailCard(scene, panel, menu);

  // What the player holds, kept up to date as buses and tuning steps are bought.
  engine::UiRect& cash =
      HudStyle::Place(scene, panel, "Balance", {1.0f, 1.0f}, {-210.0f, -70.0f}, {340.0f, 90.0f});
  HudStyle::Frame(cash, HudStyle::kPanel);
  engine::Text& held = HudStyle::Label(scene, cash.Object(), "Balance Text", "", 44);
  // Reads the same store as the balance in the cash shop, so the two labels have one source.
  held.Object().AddComponent<setcash>()._prefVariables = &SharedPref::Instance();

  // Above the bus, clear of the balance: the lock sign and the level that unlocks the bus.
  engine::UiRect& lock =
      HudStyle::Place(scene, panel, "lock_img", {0.5f, 1.0f}, {310.0f, -120.0f}, {460.0f, 140.0f});
  // The plate carries both lines as children, so the menu needs just this one object to show or
  // hide the sign and the unlock text together.
  HudStyle::Frame(lock, HudStyle::kDanger);
  engine::UiRect& sign =
      HudStyle::Place(scene, lock.Object(), "Sign", {0.5f, 1.0f}, {0.0f, -42.0f}, {440.0f, 60.0f});
  HudStyle::Label(scene, sign.Object(), "Text", "LOCKED", 44);
  engine::UiRect& unlock =
      HudStyle::Place(scene, lock.Object(), "Unlock", {0.5f, 0.0f}, {0.0f, 38.0f}, {440.0f, 50.0f});
  menu.unlockText_ =
      HudStyle::Label(scene, unlock.Object(), "Text", "", 30, engine::TextAnchor::MiddleCenter,
                      HudStyle::kText, engine::FontStyle::Normal);
  menu.lock_img = lock.Object();

  // The arrows stand at the two sides of the showroom's view, the bus between them.
  HudStyle::MakeButton(scene, panel, "Previous", "<", {0.0f, 0.5f}, {700.0f, -60.0f},
                       {120.0f, 120.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::SetCameraAtVehical, -1), true);
  // Both arrows call the same method and differ in the sign of the step. The left one spans 640 to
  // 760 from the screen's left edge, just clear of the detail card, which ends at 620.
  HudStyle::MakeButton(scene, panel, "Next Bus", ">", {1.0f, 0.5f}, {-80.0f, -60.0f},
                       {120.0f, 120.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::SetCameraAtVehical, 1), true);
  HudStyle::MakeButton(scene, panel, "Back", "BACK", {0.0f, 0.0f}, {140.0f, 80.0f},
                       {220.0f, 100.0f}, HudStyle::kPanelLight,
                       Call(menu, &MenuManager::OnVehicalSelectionBack));
  // One spot for four buttons: these values place PLAY, NEXT and SELECT here and are passed on for
  // BUY.
  const Vec2 corner{1.0f, 0.0f};
  const Vec2 place{-230.0f, 90.0f};
  const Vec2 size{380.0f, 120.0f};
  engine::Button& play = HudStyle::MakeButton(scene, panel, "ply_btn", "PLAY", corner, place, size,
                                              HudStyle::kGo, Call(menu, &MenuManager::PlayGame));
  // Does the same as PLAY when pressed; just the name and caption differ.
  engine::Button& next = HudStyle::MakeButton(scene, panel, "nxt_btn", "NEXT", corner, place, size,
                                              HudStyle::kGo, Call(menu, &MenuManager::PlayGame));
  engine::Button& select =
      HudStyle::MakeButton(scene, panel, "ok_btn", "SELECT", corner, place, size, HudStyle::kGo,
                           Call(menu, &MenuManager::BtnBusSelectionPositive));
  menu.ply_btn = play;
  menu.nxt_btn = next;
  menu.ok_btn = select;
  // These three lie exactly on top of one another, so they start hidden and the menu switches on
  // the one that fits.
  for (engine::Button* button : {&play, &next, &select}) button->Object().SetActive(false);

  BuildBuyConfirmation(scene, root, panel, menu, corner, place, size);
  BuildNotices(scene, root, panel, menu);
}

}  // namespace game::menu_scene
