// The gameplay message dialog: routing by type, the pressed and automatic hides with their
// timings, the completion action run once, and the menu's simple dialog.

#include <string>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopAnimator.h"
#include "engine/ui/Text.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/hud/MessagePanel.h"

namespace hud_test {
namespace {

using game::MessegeType;
using Data = game::MessagePanel::MessegeData;

// Follows messages from the gameplay dialog to the panel it picks, and then through that panel's
// timed hide. Record makes a message whose action bumps a counter, so a test can tell whether,
// when and how often the action ran. Mark and RunTo place checks one frame before and right at
// each expected moment. The last two tests cover which dialog a scene registers and the separate
// menu dialog, which is wired by hand.
class MessageDialogTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
  }

  // The action keeps the pointer, so the counter must outlive any panel that may still run it.
  static Data Record(MessegeType type, std::string button, int* counter) {
    Data data;
    data.messegeType = type;
    data.TitleMessege = "Instruction";
    data.Messege = "Drive to the station";
    data.ValueMessge = "";
    data.BtnText = std::move(button);
    data.SetAction([counter] { ++*counter; }, true);
    return data;
  }

  // Plays on until `seconds` of game time have passed since Mark().
  void Mark() { mark = engine.GetTime().NowPrecise(); }
  // The small tolerance absorbs rounding in the summed frame times; without it a clock a hair
  // under the goal would cost one more frame and blur checks that are 0.02 s apart.
  void RunTo(double seconds) {
    while (engine.GetTime().NowPrecise() < mark + seconds - 1e-6) Frame();
  }

  static bool Shown(const game::MessagePanel* panel) { return panel->Object().ActiveSelf(); }
  // Both states count, since the pop may already have finished when the check comes.
  static bool HidePopSet(const game::MessagePanel* panel) {
    return Live(panel->animator).State() == engine::PopState::Hiding ||
           Live(panel->animator).State() == engine::PopState::Hidden;
  }

  int runs = 0;
  double mark = 0.0;
};

TEST_F(MessageDialogTest, RoutesPickDropAndJobCompleteAndShowsNothingForOtherTypes) {
  struct Case {
    MessegeType type;
    const game::MessagePanel* panel;  // null: nothing shown
  };
  const Case cases[] = {
      {MessegeType::PickInfo, hud.pickPanel},    {MessegeType::DropInfo, hud.dropPanel},
      {MessegeType::JobComplete, hud.cashPanel}, {MessegeType::None, nullptr},
      {MessegeType::Warning, nullptr},           {MessegeType::CashRecived, nullptr},
      {MessegeType::CashConsumed, nullptr},      {MessegeType::LevelComplete, nullptr},
      {MessegeType::LevelFailed, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Clears what the previous case left open, so a visible panel belongs to this message.
    for (auto* panel : {hud.pickPanel, hud.dropPanel, hud.cashPanel})
      panel->Object().SetActive(false);
    game::MessageDialogGamePlay::Instance()->ShowMessageDialog(Record(c.type, "GO", &runs), false);
    // The dialog remembers the record even when its type opens no panel.
    EXPECT_EQ(hud.dialog->LastMessegeData().messegeType, c.type);
    for (auto* panel : {hud.pickPanel, hud.dropPanel, hud.cashPanel})
      EXPECT_EQ(Shown(panel), panel == c.panel);
  }
  // A dialog set to cash consumed keeps job results off the cash panel.
  hud.cashPanel->Object().SetActive(false);
  hud.dialog->MessegeTypeValue(MessegeType::CashConsumed);
  hud.dialog->ShowMessageDialog(Record(MessegeType::JobComplete, "", &runs), false);
  EXPECT_FALSE(Shown(hud.cashPanel));
  EXPECT_EQ(runs, 0);
}

TEST_F(MessageDialogTest, PressingPlayRunsTheActionOnceAndHidesThePanelAfterOnePointSixSeconds) {
  hud.dialog->ShowMessageDialog(Record(MessegeType::PickInfo, "Play", &runs), false);
  game::MessagePanel* panel = hud.pickPanel;
  EXPECT_EQ(Live(panel->_messgeTitleTextView).Content(), "Instruction");
  EXPECT_EQ(Live(panel->_messgeTextView).Content(), "Drive to the station");
  EXPECT_EQ(Live(panel->_messgeBtnTextView).Content(), "Play");
  ASSERT_TRUE(Live(panel->_button).Object().ActiveSelf());
  // Two seconds is longer than the whole pressed hide, so a hide started without a press would be
  // seen here.
  Run(2.0f);
  EXPECT_TRUE(Shown(panel));  // a message with a button waits for it

  Live(panel->_button).Press();
  // No frame runs between the press and this mark, so the times below count from the press: the
  // pop-out begins at 0.1 s and the panel is switched off at 1.6 s.
  Mark();
  EXPECT_EQ(runs, 1);
  Live(panel->_button).Press();  // pressed again while it hides: nothing more runs
  EXPECT_EQ(runs, 1);
  RunTo(0.08);
  EXPECT_FALSE(HidePopSet(panel));
  RunTo(0.1);
  EXPECT_TRUE(HidePopSet(panel));
  RunTo(1.58);
  EXPECT_TRUE(Shown(panel));
  RunTo(1.6);
  EXPECT_FALSE(Shown(panel));
  // The hide routine also runs any action still pending at its end; the press has already used
  // this one up, so the count stays at one.
  EXPECT_EQ(runs, 1);
}

TEST_F(MessageDialogTest,
       AutomaticJobCompleteHidesAtThreeRunsItsActionAtFourAndIsGoneAtFourAndAHalf) {
  Data data;
  data.messegeType = MessegeType::JobComplete;
  data.TitleMessege = "Job Completed";
  data.Messege = "Your Reward";
  data.ValueMessge = "$ 300";
  // False means no button, so nobody can dismiss the message and the dialog's automatic hide has
  // to run the action.
  data.SetAction([this] { ++runs; }, false);
  hud.dialog->ShowMessageDialog(data, true);
  Mark();
  game::MessagePanel* panel = hud.cashPanel;
  EXPECT_FALSE(Live(panel->_button).Object().ActiveSelf());
  EXPECT_FALSE(Live(panel->_button).Enabled());
  EXPECT_EQ(Live(panel->_ValueTextView_).Content(), "$ 300");

  RunTo(2.98);
  EXPECT_FALSE(HidePopSet(panel));
  RunTo(3.0);
  EXPECT_TRUE(HidePopSet(panel));
  RunTo(3.98);
  EXPECT_EQ(runs, 0);
  RunTo(4.0);
  EXPECT_EQ(runs, 1);
  RunTo(4.48);
  EXPECT_TRUE(Shown(panel));
  RunTo(4.5);
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(runs, 1);
}

TEST_F(MessageDialogTest, ARecordWithoutActionOrValueKeepsWhatThePanelHolds) {
  hud.dialog->ShowMessageDialog(Record(MessegeType::DropInfo, "GO", &runs), false);
  // Written straight to the text, so it changes only if the next message sets a value.
  Live(hud.dropPanel->_ValueTextView_).Content("$ 120");
  Data plain;
  plain.messegeType = MessegeType::DropInfo;
  plain.TitleMessege = "PickService";
  plain.Messege = "Take them to the harbour";
  plain.BtnText = "GO";
  // SetAction isn't called here, so the button has to be asked for directly.
  plain.isButtonShow = true;
  hud.dialog->ShowMessageDialog(plain, false);
  EXPECT_EQ(Live(hud.dropPanel->_messgeTitleTextView).Content(), "PickService");
  EXPECT_EQ(Live(hud.dropPanel->_ValueTextView_).Content(), "$ 120");
  EXPECT_TRUE(hud.dropPanel->HasPendingAction());
  // The pending action is the first record's, which is why its counter goes up.
  hud.dropPanel->ButtonClickEvent();
  EXPECT_EQ(runs, 1);
}

TEST_F(MessageDialogTest, ANewRecordOnAHidingPanelIsStillHiddenByTheRunningRoutine) {
  hud.dialog->ShowMessageDialog(Record(MessegeType::PickInfo, "GO", &runs), false);
  hud.pickPanel->ButtonClickEvent();
  Run(1.0f);
  int later = 0;
  // The routine started by the press is 1.0 s into its 1.6 s and isn't restarted. After 0.7 s
  // more, at 1.7 s, it has closed the panel with the new message on it.
  hud.dialog->ShowMessageDialog(Record(MessegeType::PickInfo, "GO", &later), false);
  Run(0.7f);
  EXPECT_FALSE(Shown(hud.pickPanel));
  // Its action was taken by the hide routine, as the message's end.
  EXPECT_EQ(later, 1);
}

TEST_F(MessageDialogTest, OneDialogPerSceneAndTheNextSceneRegistersItsOwn) {
  game::MessageDialogGamePlay* first = game::MessageDialogGamePlay::Instance();
  ASSERT_EQ(first, hud.dialog);
  engine::SceneObject& second = scene().CreateObject("Second Dialog");
  second.AddComponent<game::MessageDialogGamePlay>();
  Frame();
  // The first dialog keeps its place, and the newcomer is removed together with its object.
  EXPECT_EQ(game::MessageDialogGamePlay::Instance(), first);
  EXPECT_EQ(scene().Find("Second Dialog"), nullptr);

  // The fixture registers this scene with nothing in it, so no dialog takes over. From here on
  // `hud` refers to the scene that was left and must not be used.
  engine.LoadScene(game::kGameplayScene.buildIndex);
  Frame();
  EXPECT_EQ(game::MessageDialogGamePlay::Instance(), nullptr);
  engine::SceneObject& next = scene().CreateObject("Next Dialog");
  auto& own = next.AddComponent<game::MessageDialogGamePlay>();
  EXPECT_EQ(game::MessageDialogGamePlay::Instance(), &own);
}

TEST_F(MessageDialogTest, MenuDialogLocksItsButtonWhileOpen) {
  engine::SceneObject& object = scene().CreateObject("Menu Dialog");
  auto& dialog = object.AddComponent<game::MessageDialogPanel>();
  // The dialog serves as its own panel, so showing and hiding switch the object it sits on.
  dialog._messageDialogPanel = dialog;
  dialog._messgeTextView = scene().CreateObject("Text", &object).AddComponent<engine::Text>();
  dialog._messgeBtnTextView = scene().CreateObject("Caption", &object).AddComponent<engine::Text>();
  auto& buy = scene().CreateObject("Buy").AddComponent<engine::Button>();
  object.SetActive(false);

  dialog.MessageText("You have to pass level :3 First !");
  // Handed over before opening: the dialog locks this button when it shows and frees it when it
  // closes.
  dialog.ButtonToInactive(&buy);
  dialog.ShowMessageDialog(true);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(Live(dialog._messgeTextView).Content(), "You have to pass level :3 First !");
  // No caption was given; the dialog fills in this one itself.
  EXPECT_EQ(Live(dialog._messgeBtnTextView).Content(), "ok");
  EXPECT_FALSE(buy.Interactable());

  dialog.ShowMessageDialog(false);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_TRUE(buy.Interactable());
}

}  // namespace
}  // namespace hud_test
