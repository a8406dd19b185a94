// The built HUD: every reference wired, the speed copied into the shared value, and a layout
// a thumb can use: large touch targets, none overlapping, all on screen, the minimap area
// kept free.

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/DrivingPanel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/ControlSelectionGameplay.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/Petrol_Manager.h"
#include "game/hud/SOS.h"
#include "game/hud/UIController.h"
#include "game/hud/UIFader.h"
#include "game/hud/horn_Ui.h"

namespace hud_test {
namespace {

// Inspects the HUD that GameplayHudBuilder produces, after its first frame, through the references
// it returns in `hud`. One group of checks covers wiring and the links to the fixture's shared
// values; another gathers the usable controls for each steering scheme and compares their
// rectangles with the screen, the minimap area and one another. The rest press real buttons to see
// that pause, resume and the message panel respond.
class HudBuilderTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
  }

  // The usable controls on screen now, by name.
  std::vector<std::pair<std::string, engine::Rect>> Controls() const {
    std::vector<std::pair<std::string, engine::Rect>> found;
    for (engine::Selectable* control :
         hud.canvas->Object().GetComponentsInChildren<engine::Selectable>()) {
      // Sliders are left out, so the size and overlap rules below don't apply to them.
      if (control->IsInteractable() && control->GetComponent<engine::Slider>() == nullptr) {
        found.emplace_back(control->Object().Name(),
                           engine::PlacementOf(control->Object()).WorldRect());
      }
    }
    return found;
  }
  // Controls may touch or share a sliver: the common area must exceed 0.5 in both directions to
  // count. A strip 0.4 wide and 100 high is no overlap.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.Intersect(b);
    return common.width > 0.5f && common.height > 0.5f;
  }
};

TEST_F(HudBuilderTest, EveryReferenceOfTheDisplayIsWired) {
  const game::UIController& ui = *hud.display;
  EXPECT_TRUE(ui.engineAudioSource && ui._messageDialogGame && ui._gamePlayPanel &&
              ui._pausePanel && ui._failedPanel && ui._levelCompletePanel && ui._instructionPanel &&
              ui._timerView && ui._distanceView && ui._speedoView && ui._targetCashView &&
              ui._earnedCashView && ui._speedoImageView && ui._busStaySlider && ui._timerBeep &&
              ui._targetCashObject && ui._loadingCanvas);
  // Addresses are compared, not values: the display has to read the very objects the tests write
  // to.
  EXPECT_EQ(ui._timer, &timer);
  EXPECT_EQ(ui._gameVariables, &globals);
  EXPECT_EQ(game::MessageDialogGamePlay::Instance(), hud.dialog);
  EXPECT_TRUE(hud.pickPanel->animator && hud.dropPanel->_button && hud.cashPanel->_ValueTextView_);
  EXPECT_TRUE(hud.fuel->FillImage && hud.fuel->low_fuel_alert && hud.fuel->accel);
  EXPECT_TRUE(hud.sos->SOS_BUTTON && hud.horn->audio_horn && hud.fader->_fadeImage);
  EXPECT_TRUE(hud.controls->Anim && hud.controls->ArrowButton && hud.controls->TiltButton &&
              hud.controls->SteerButton);
  EXPECT_EQ(Live(ui.BusStaySlider()).MaxValue(), 2.9f);
  EXPECT_FALSE(Live(ui.BusStaySlider()).Object().ActiveSelf());
  ASSERT_NE(hud.minimapArea, nullptr);
}

TEST_F(HudBuilderTest, TheBusSpeedReachesTheDashboardThroughTheSharedValue) {
  auto* dashboard = hud.canvas->Object().GetComponent<engine::Dashboard>();
  ASSERT_NE(dashboard, nullptr);
  // Any speed other than zero would do here; it has to be visibly overwritten by the dashboard for
  // the check to mean something.
  speed.Value(55.0f);
  Frames(3);
  EXPECT_EQ(speed.Value(), 0.0f);  // no bus in this scene: the dashboard copies its standstill
}

TEST_F(HudBuilderTest, ControlsAreLargeOnScreenApartAndClearOfTheMinimap) {
  hud.display->OnPassengerPickEnd();  // the driving panel, as while driving
  Frame();
  hud.controls->PlayAnim();  // and the control choices opened
  // The scheme changes which controls are usable, so the layout is checked afresh for each one,
  // after a frame has let the HUD follow the setting.
  for (engine::ControlScheme scheme : {engine::ControlScheme::Arrows, engine::ControlScheme::Tilt,
                                       engine::ControlScheme::SteeringWheel}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    engine::VehicleSettings::Scheme(scheme);
    Frame();
    const auto controls = Controls();
    // A lower bound on the count keeps the loop below from passing on an empty or half-built list.
    // The arrows scheme is expected to offer two more controls than the others.
    EXPECT_GE(controls.size(), scheme == engine::ControlScheme::Arrows ? 15u : 13u);
    const engine::Rect screen{0.0f, 0.0f, 1920.0f, 1080.0f};
    const engine::Rect minimap = hud.minimapArea->ScreenRect();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& [name, rect] = controls[i];
      SCOPED_TRACE(name);
      EXPECT_GE(std::min(rect.width, rect.height), 100.0f);
      // Clipping to the screen leaves the rectangle unchanged only if it lies wholly inside.
      EXPECT_EQ(screen.Intersect(rect), rect);
      EXPECT_FALSE(Overlap(rect, minimap));
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(Overlap(rect, controls[j].second)) << controls[j].first;
      }
    }
  }
}

TEST_F(HudBuilderTest, PauseStaysReachableWhileTheDrivingPanelIsAway) {
  // Starting a pick-up puts the driving panel away, so the pause button can't depend on that panel
  // being active.
  hud.display->OnPassengerPickStart();
  ASSERT_TRUE(hud.pauseButton->IsInteractable());
  hud.pauseButton->Press();
  EXPECT_EQ(TimeScale(), engine::Time::kFrozen);
  hud.resumeButton->Press();
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(HudBuilderTest, TheFaderLiftsTheCoverAndTheMessageButtonsAnswer) {
  EXPECT_TRUE(hud.fader->Object().ActiveSelf());
  hud.fader->Fade();
  // One second of waiting and two of fading, with 0.2 s to spare.
  Run(3.2f);
  EXPECT_FALSE(hud.fader->Object().ActiveSelf());

  int confirmed = 0;
  game::MessagePanel::MessegeData start;
  start.messegeType = game::MessegeType::PickInfo;
  start.TitleMessege = "Instruction";
  start.BtnText = "Play";
  // The second argument asks for a button on the message; without one there would be nothing to
  // press below.
  start.SetAction([&confirmed] { ++confirmed; }, true);
  hud.dialog->ShowMessageDialog(start, false);
  Frames(30);  // popped in
  Live(hud.pickPanel->_button).Press();
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace hud_test
