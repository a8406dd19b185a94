// The dashboard's readouts: time left with its colours and beep, distance, speed in both
// units with the gauge, and the cash target.

#include <string>

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/hud/UIController.h"

namespace hud_test {
namespace {

using engine::Vec4;

// Checks the text, colour and visibility that a UIController gives its readouts. The fixture wires
// a display by hand to the shared floats of HudFixture, so a test writes a time, distance or
// speed, plays a frame and reads the widgets back. The cash readout takes its numbers through a
// call instead. Two tests stand apart: one adds a second display with almost nothing wired, the
// other uses a level-complete panel on an engine of its own.
constexpr Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A display with only its dashboard wired, so each readout can be checked on its own.
class DashboardTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::SceneObject& root = scene().CreateObject("HUD");
    ui = &root.AddComponent<game::UIController>();
    timerDisplay = &scene().CreateObject("Timer", &root);
    // The text hangs under its own Timer object, and the tests read visibility from that parent.
    ui->_timerView = TextOn(*timerDisplay, "Timer Text");
    ui->_distanceView = TextOn(root, "Distance");
    ui->_speedoView = TextOn(root, "Speed");
    cashObject = &scene().CreateObject("Cash", &root);
    ui->_targetCashObject = cashObject;
    ui->_targetCashView = TextOn(*cashObject, "Target");
    ui->_earnedCashView = TextOn(*cashObject, "Earned");
    ui->_speedoImageView = scene().CreateObject("Gauge", &root).AddComponent<engine::Image>();
    beep = &scene().CreateObject("Beep", &root);
    // Starts switched off, so a beep found active was turned on by the display.
    beep->SetActive(false);
    ui->_timerBeep = beep;
    ui->_timer = &timer;
    ui->_distanceCovered = &distance;
    ui->_SpeedoMeter_ = &speed;
    ui->isTimerRequired = true;
    Frame();
  }

  engine::Text& TextOn(engine::SceneObject& parent, const char* name) {
    return scene().CreateObject(name, &parent).AddComponent<engine::Text>();
  }

  game::UIController* ui = nullptr;
  engine::SceneObject* timerDisplay = nullptr;
  engine::SceneObject* cashObject = nullptr;
  engine::SceneObject* beep = nullptr;
};

TEST_F(DashboardTest, TimeLeftTurnsRedAndBeepsInTheLastTenSecondsUntilTheLastOne) {
  struct Case {
    float seconds;
    const char* shown;
    Vec4 colour;
    bool beeping;
  };
  // Seconds are cut, not rounded, and the colour follows the cut value: 10.9 reads 00:10 and is
  // already red, while 11.0 is still green. The beep stops earlier than the red, on at 2.0 but off
  // at 1.5. Minutes run past 59 without an hours field, so 6005 s is 100 minutes and 5 seconds.
  const Case cases[] = {
      {70.5f, "01:10", kGreen, false},    {11.0f, "00:11", kGreen, false},
      {10.9f, "00:10", kRed, true},       {2.0f, "00:02", kRed, true},
      {1.5f, "00:01", kRed, false},       {0.5f, "00:00", kRed, false},
      {6005.0f, "100:05", kGreen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    timer.Value(c.seconds);
    Frame();
    EXPECT_TRUE(timerDisplay->ActiveSelf());
    const engine::Text& text = Live(ui->_timerView);
    EXPECT_EQ(text.Content(), c.shown);
    EXPECT_EQ(text.Color(), c.colour);
    EXPECT_EQ(beep->ActiveSelf(), c.beeping);
  }
}

TEST_F(DashboardTest, TimerDisplayHidesWithNoTimeLeftOrNoTimedMission) {
  timer.Value(30.0f);
  Frame();
  ASSERT_TRUE(timerDisplay->ActiveSelf());
  for (float left : {0.0f, -3.0f}) {
    timer.Value(left);
    Frame();
    EXPECT_FALSE(timerDisplay->ActiveSelf()) << left;
  }
  // With 30 seconds back on the clock, lack of time can't be what keeps the display hidden; that
  // leaves the mission switch.
  timer.Value(30.0f);
  ui->isTimerRequired = false;
  Frame();
  EXPECT_FALSE(timerDisplay->ActiveSelf());
}

TEST_F(DashboardTest, DistanceInMetresUpToOneKilometreThenInTenthsOfKilometres) {
  // The unit is chosen before rounding: 1000.4 would round to 1000 m but already counts as over a
  // kilometre, giving 1.0km. Exact halves go up, so 1250 m reads 1.3km.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0m"},       {523.6f, "524m"},   {1000.0f, "1000m"}, {1000.4f, "1.0km"},
      {1234.9f, "1.2km"}, {1250.0f, "1.3km"}, {1999.5f, "2.0km"}, {15999.9f, "16.0km"},
  };
  for (const auto& [metres, shown] : cases) {
    distance.Value(metres);
    Frame();
    EXPECT_EQ(Live(ui->_distanceView).Content(), shown) << metres;
  }
}

TEST_F(DashboardTest, SpeedInTheChosenUnitWithTheGaugeFullAt140Kmh) {
  struct Case {
    engine::SpeedUnit unit;
    float kmh;
    const char* shown;
    float gauge;
  };
  // The text is rounded but the gauge is not: 0.4 km/h reads 0 yet still fills 0.4/140. Above 140
  // the gauge stops at full, as at 150.
  const Case cases[] = {
      {engine::SpeedUnit::Kmh, 100.0f, "100 KMH", 100.0f / 140.0f},
      {engine::SpeedUnit::Kmh, 150.0f, "150 KMH", 1.0f},
      {engine::SpeedUnit::Kmh, 0.4f, "0 KMH", 0.4f / 140.0f},
      // The gauge keeps showing the share of 140 km/h in miles too.
      {engine::SpeedUnit::Mph, 100.0f, "62\nMPH", 100.0f / 140.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    engine::VehicleSettings::Unit(c.unit);
    speed.Value(c.kmh);
    Frame();
    EXPECT_EQ(Live(ui->_speedoView).Content(), c.shown);
    EXPECT_FLOAT_EQ(Live(ui->_speedoImageView).FillAmount(), c.gauge);
  }
}

TEST_F(DashboardTest, CashTargetShowsOnlyInCashTargetLevels) {
  ui->UpdateCashValue(500, 120, true);
  Frame();
  EXPECT_TRUE(cashObject->ActiveSelf());
  EXPECT_EQ(Live(ui->_targetCashView).Content(), "$ 500");
  EXPECT_EQ(Live(ui->_earnedCashView).Content(), "$ 120");

  // Both texts are rewritten even though their parent is hidden by the same call.
  ui->UpdateCashValue(0, 0, false);
  Frame();
  EXPECT_FALSE(cashObject->ActiveSelf());
  EXPECT_EQ(Live(ui->_targetCashView).Content(), "$ 0");
  EXPECT_EQ(Live(ui->_earnedCashView).Content(), "$ 0");
}

TEST_F(DashboardTest, UnwiredReadoutsAreSkipped) {
  engine::SceneObject& bare = scene().CreateObject("Bare HUD");
  auto& display = bare.AddComponent<game::UIController>();
  display.isTimerRequired = true;
  display._timer = &timer;
  // Five seconds lies in the red, beeping range, so the display has a timer to show but neither a
  // text nor a beep object to show it with.
  timer.Value(5.0f);
  distance.Value(10.0f);
  Run(0.1f);
  display.FailedPanelShow();
  EXPECT_EQ(bare.ComponentCount(), 1u);
}

TEST(LevelCompletePanelTest, CashInShortestFormFollowedByDollar) {
  engine::Engine engine;
  engine::SceneObject& panel = engine.ActiveScene().CreateObject("Level Complete");
  auto& cash = panel.AddComponent<game::LevelCompletePanel>();
  cash._levelCash = panel.AddComponent<engine::Text>();
  // Whole amounts carry no decimal point or trailing zeros, and the text is set within the call,
  // with no frame needed.
  for (const auto& [value, shown] :
       {std::pair{1500.0f, "1500 $"}, {1500.5f, "1500.5 $"}, {0.0f, "0 $"}}) {
    cash.SetLevelCash(value);
    EXPECT_EQ(Live(cash._levelCash).Content(), shown);
  }
}

}  // namespace
}  // namespace hud_test
