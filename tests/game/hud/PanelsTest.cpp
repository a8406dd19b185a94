// The display's panels on the built HUD: freezing and toggling, the driving panel around
// boarding, the instruction panel, and leaving the scene through the (absent) ad facade.

#include <string>

#include "HudFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/UIController.h"
#include "game/state/SceneList.h"

namespace hud_test {
namespace {

using engine::AudioListener;
using engine::Time;

// Opens and closes the gameplay display's panels on a HUD built in a test scene, then checks what
// each call leaves behind: panel visibility, time scale, the listener's pause, the bus's own
// sounds and the calls the director receives. The fixture puts a bus in the scene, builds the HUD
// and registers a counting director before each test body. The last two tests build a HUD of their
// own in a new engine for each case, since leaving replaces the scene. They still pass in the
// fixture's timer, distance, speed and globals, so state in those carries over unless it is reset.
constexpr int kMenu = game::kMenuScene.buildIndex;
constexpr int kGameplay = game::kGameplayScene.buildIndex;

// The director's side of the display, counting what it hears.
struct DirectorProbe : game::UiCallBackMethods {
  int startEngine = 0, failedShown = 0, pauseShown = 0, hideInstruction = 0, gamePlayShown = 0;
  void OnStartEngine() override { ++startEngine; }
  void OnLevelFailedPanelShow() override { ++failedShown; }
  void OnLevelPausePanelShow() override { ++pauseShown; }
  void OnHideInstruction() override { ++hideInstruction; }
  void OnGamePlayPanelShow() override { ++gamePlayShown; }
};

class PanelsTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::SceneObject& bus = scene().CreateObject("Bus");
    vehicle = &bus.AddComponent<engine::VehicleController>();
    BuildHud();
    ui = hud.display;
    // Registered only after the HUD is built, so the counts cover what the test itself triggers.
    ui->SetUiCallBackMethods(&director);
  }

  // The bus's sounds are switched by activating their object, independently of the listener's
  // pause, so the tests check both.
  bool VehicleSoundsOn() const { return vehicle->AudioSources()->ActiveSelf(); }
  engine::SceneObject& Panel(const engine::Ref<engine::SceneObject>& panel) { return Live(panel); }

  engine::VehicleController* vehicle = nullptr;
  game::UIController* ui = nullptr;
  // GoogleTest makes a new fixture object for each test, so the counts start at zero every time.
  DirectorProbe director;
};

TEST_F(PanelsTest, PauseFreezesAndSilencesAndASecondPressOnlyLetsTimeRun) {
  hud.pauseButton->Press();
  EXPECT_TRUE(Panel(ui->_pausePanel).ActiveSelf());
  EXPECT_EQ(TimeScale(), Time::kFrozen);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_FALSE(VehicleSoundsOn());

  // PausePanel is a toggle: with the panel open it closes it and restores the time scale, but
  // leaves the listener paused and the bus silent.
  ui->PausePanel();
  EXPECT_FALSE(Panel(ui->_pausePanel).ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_FALSE(VehicleSoundsOn());

  // Opens the panel again so that the resume button has something to close. Unlike the toggle,
  // that button brings the sound back as well.
  ui->PausePanel();
  hud.resumeButton->Press();
  EXPECT_FALSE(Panel(ui->_pausePanel).ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::Pause());
  EXPECT_TRUE(VehicleSoundsOn());
}

TEST_F(PanelsTest, FailedPanelStopsTheTimerAndFreezesPlay) {
  // The timer display and its beep appear only after a frame has run with the timer required and 5
  // seconds on it. The assertions below make sure both are on, or finding them off later would
  // prove nothing.
  ui->isTimerRequired = true;
  timer.Value(5.0f);
  Frame();
  // The view is only the text; the object that gets hidden is its parent, so that is the one to
  // watch.
  engine::SceneObject& timerDisplay = Live(Live(ui->_timerView).Object().Parent());
  ASSERT_TRUE(timerDisplay.ActiveSelf());
  ASSERT_TRUE(Panel(ui->_timerBeep).ActiveSelf());

  ui->FailedPanelShow();
  EXPECT_TRUE(Panel(ui->_failedPanel).ActiveSelf());
  EXPECT_FALSE(timerDisplay.ActiveSelf());
  EXPECT_FALSE(Panel(ui->_timerBeep).ActiveSelf());
  EXPECT_EQ(TimeScale(), Time::kFrozen);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_FALSE(VehicleSoundsOn());

  ui->FailedPanelCall();
  EXPECT_FALSE(Panel(ui->_failedPanel).ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PanelsTest, LevelCompleteKeepsTimeRunningAndShowsTheLevelCash) {
  // The amount is a float but is shown without decimals, 1500.0f as "1500 $". Unlike the pause and
  // failed panels, this one silences play without freezing it.
  ui->LevelCompletePanel(1500.0f);
  engine::SceneObject& panel = Panel(ui->_levelCompletePanel);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(
      Live(Live(panel.GetComponentInChildren<game::LevelCompletePanel>())._levelCash).Content(),
      "1500 $");
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_FALSE(VehicleSoundsOn());

  // The same call closes an open panel. The reference taken above still holds, because the panel
  // is deactivated and not destroyed.
  ui->LevelCompletePanel(1500.0f);
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PanelsTest, DrivingPanelHidesForBoardingAndAlightingAndTellsTheDirectorWhenBack) {
  engine::SceneObject& driving = Panel(ui->_gamePlayPanel);
  EXPECT_FALSE(driving.ActiveSelf());  // until the first instruction is confirmed
  // The end of boarding doubles as the way to show the panel for the first time, which is why the
  // director's count is already 1 before any boarding has started.
  ui->OnPassengerPickEnd();
  EXPECT_TRUE(driving.ActiveSelf());
  EXPECT_EQ(director.gamePlayShown, 1);

  ui->OnPassengerPickStart();
  EXPECT_FALSE(driving.ActiveSelf());
  // Brings the panel back, for a count of 2, so that the start of alighting has a visible panel to
  // hide. The end of alighting makes it 3.
  ui->OnPassengerPickEnd();
  ui->OnPassengerDropStart();
  EXPECT_FALSE(driving.ActiveSelf());
  ui->OnPassengerDropEnd();
  EXPECT_TRUE(driving.ActiveSelf());
  EXPECT_EQ(director.gamePlayShown, 3);
}

TEST_F(PanelsTest, InstructionPanelShowsTheTextAndItsButtonStartsTheEngine) {
  // The last argument picks the route: true opens the instruction panel, which waits for its
  // button, while false sends the text to the short message dialog.
  ui->ShowInstuction("Pick up the passengers at the market", game::MessegeType::PickInfo, true);
  engine::SceneObject& panel = Panel(ui->_instructionPanel);
  ASSERT_TRUE(panel.ActiveSelf());
  engine::Text& text = Live(panel.GetComponentInChildren<engine::Text>());
  EXPECT_EQ(text.Content(), "Pick up the passengers at the market");

  // One press hides the panel, empties its text, tells the director once and brings up the driving
  // panel.
  hud.instructionButton->Press();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(text.Content(), "");
  EXPECT_EQ(director.hideInstruction, 1);
  EXPECT_TRUE(Panel(ui->_gamePlayPanel).ActiveSelf());

  ui->ShowInstuctionPanel();
  EXPECT_EQ(TimeScale(), Time::kFrozen);
  ui->hideInstuctionPanel();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PanelsTest, ShortMessageGoesToTheDialogAndHidesItself) {
  ui->ShowInstuction("$ 250", game::MessegeType::JobComplete, false);
  // The title and the wording come from the message type; the caller's text ends up as the value.
  const game::MessagePanel::MessegeData& shown = hud.dialog->LastMessegeData();
  EXPECT_EQ(shown.TitleMessege, "Job Completed");
  EXPECT_EQ(shown.Messege, "You Recived");
  EXPECT_EQ(shown.ValueMessge, "$ 250");
  EXPECT_FALSE(shown.isButtonShow);
  EXPECT_TRUE(hud.cashPanel->Object().ActiveSelf());
  Run(4.6f);
  EXPECT_FALSE(hud.cashPanel->Object().ActiveSelf());
}

// Each way out: what it sets at once, what it sets after the second's wait, where it goes.
TEST_F(PanelsTest, LeaveButtonsShowTheLoadingOverlayWaitASecondAndLoadTheirScene) {
  struct Case {
    const char* name;
    bool fromLevelComplete;  // else from the pause panel, frozen
    void (game::UIController::*press)();
    int scene;
    game::MenuScreenSelectionMode menu;
    game::VehicalSelectionMode selection;
  };
  const Case cases[] = {
      {"restart", false, &game::UIController::Btn_Restart, kGameplay,
       game::MenuScreenSelectionMode::None, game::VehicalSelectionMode::None},
      {"home", false, &game::UIController::btn_Home, kMenu, game::MenuScreenSelectionMode::Menu,
       game::VehicalSelectionMode::None},
      {"next level", true, &game::UIController::btn_nextLevel, kMenu,
       game::MenuScreenSelectionMode::Vehical, game::VehicalSelectionMode::FromLevelMode},
  };
  // Each case gets its own engine because a successful press replaces the active scene.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine leaving;
    // The modes chosen by the previous case would otherwise still be set, and an expected None
    // could fail or a missing assignment go unnoticed.
    globals = game::SharedGlobalVariables();
    RegisterGameScenes(leaving);
    game::GameplayHud built = game::GameplayHudBuilder::Build(
        leaving.ActiveScene(), {&timer, &distance, &speed, &globals, nullptr});
    leaving.RunFrame(kFrame);
    // The pause panel freezes time before the press, and the wait must still end on the same
    // schedule as from the level complete panel.
    if (c.fromLevelComplete) {
      built.display->LevelCompletePanel(900.0f);
    } else {
      built.display->PausePanel();
    }
    (built.display->*c.press)();
    EXPECT_TRUE(Live(built.display->_loadingCanvas).ActiveSelf());
    leaving.RunFor(0.9f, kFrame);
    // The HUD's scene was not loaded from the list and has index -1, so this shows that nothing
    // has loaded after 0.9 s.
    EXPECT_EQ(leaving.ActiveScene().BuildIndex(), -1);
    EXPECT_TRUE(AudioListener::Pause());
    // 0.9 s plus 0.2 s passes the one-second mark; by then the scene, the sound, the time scale
    // and the selection modes must all have changed.
    leaving.RunFor(0.2f, kFrame);
    EXPECT_EQ(leaving.ActiveScene().BuildIndex(), c.scene);
    EXPECT_FALSE(AudioListener::Pause());
    EXPECT_EQ(leaving.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(globals.MenuCurrentScreenSelection(), c.menu);
    EXPECT_EQ(globals.VehicalCurrentSelectionMode(), c.selection);
    // Restart expects None, the value left by the reset above; only the ways to the menu set a
    // scene mode.
    EXPECT_EQ(globals.GameCurrentSceneMode(),
              c.scene == kMenu ? game::GameSceneMode::MainMenu : game::GameSceneMode::None);
  }
}

TEST_F(PanelsTest, ImmediateWaysOutLoadAtTheEndOfTheFrame) {
  struct Case {
    void (game::UIController::*call)();
    int expected;
    // Whether the call also lifts the listener's pause. NextLevel does not, so the new scene
    // starts with the listener still paused.
    bool unpauses;
  };
  const Case cases[] = {
      {&game::UIController::MainMenuCall, kMenu, true},
      {&game::UIController::RestartPlayModeCall, kGameplay, true},
      // The menu by its number: no scene is named "MainMenu".
      {&game::UIController::NextLevel, kMenu, false},
  };
  for (const auto& [call, expected, unpauses] : cases) {
    engine::Engine leaving;
    RegisterGameScenes(leaving);
    game::GameplayHud built = game::GameplayHudBuilder::Build(
        leaving.ActiveScene(), {&timer, &distance, &speed, &globals, nullptr});
    leaving.RunFrame(kFrame);
    // The pause is static state shared by all engines, so it is set again for each case; the
    // previous one may have lifted it.
    AudioListener::Pause(true);
    (built.display->*call)();
    // The call only requests the load; the scene is replaced when this frame ends.
    leaving.RunFrame(kFrame);
    EXPECT_EQ(leaving.ActiveScene().BuildIndex(), expected);
    EXPECT_EQ(AudioListener::Pause(), !unpauses);
  }
}

}  // namespace
}  // namespace hud_test
