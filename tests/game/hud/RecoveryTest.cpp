// Recovery: poses recorded every 30 m, the oldest of the last five restored, the stored
// "sos_cost" tally and the button's cooldown; the horn's short blast.

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/SOS.h"
#include "game/hud/UIController.h"
#include "game/hud/horn_Ui.h"
#include "game/navigation/GraphNode.h"
#include "game/state/SharedPref.h"

#include <functional>

namespace hud_test {
namespace {

// The recovery button on a bus driven at a set speed, straight along +Z, without physics.
class DrivenSOS : public game::SOS {
 public:
  float kmh = 0.0f;

 protected:
  float BusSpeed() override { return kmh; }
};

class RecoveryTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    bus = &scene().CreateObject("Bus").AddComponent<engine::VehicleController>();
    engine::SceneObject& helpers = scene().CreateObject("SOS");
    sos = &helpers.AddComponent<DrivenSOS>();
    button = &scene().CreateObject("SOS Button").AddComponent<engine::Button>();
    button->OnClick().AddListener([this] { sos->respwan(); });
    sos->SOS_BUTTON = button;
    Frame();
  }

  // Drives `metres` at `kmh`, moving the bus along with the distance the recorder counts.
  void Drive(float metres, float kmh) {
    sos->kmh = kmh;
    const float perFrame = kmh / 3.6f * kFrame;
    for (float driven = 0.0f; driven < metres; driven += perFrame) {
      Where(Where() + engine::Vec3(0.0f, 0.0f, perFrame));
      Frame();
    }
    sos->kmh = 0.0f;
  }
  engine::Vec3 Where() const { return bus->GetTransform().Position(); }
  void Where(engine::Vec3 at) { bus->GetTransform().Position(at); }
  int StoredTally() const { return game::SharedPref::Instance().GetInt(game::PrefKeys::SosCost); }

  engine::VehicleController* bus = nullptr;
  DrivenSOS* sos = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(RecoveryTest, AtASteady54KmhAPoseIsRecordedAboutEveryTwoSeconds) {
  sos->kmh = 54.0f;
  Run(1.98f);
  EXPECT_TRUE(sos->Poses().empty());
  Run(0.06f);
  EXPECT_EQ(sos->Poses().size(), 1u);
  Run(2.04f);
  EXPECT_EQ(sos->Poses().size(), 2u);
}

TEST_F(RecoveryTest, StandingStillOrFrozenRecordsNothing) {
  Run(5.0f);
  sos->kmh = 80.0f;
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  Run(5.0f);
  EXPECT_TRUE(sos->Poses().empty());
}

TEST_F(RecoveryTest, RecoveriesStepFromTheOldestOfTheLastFivePosesWithACooldownAndACharge) {
  game::SharedPref::Instance().SetInt(game::PrefKeys::SosCost, 1000);
  Drive(400.0f, 54.0f);
  ASSERT_EQ(sos->Poses().size(), 5u);
  // Each pose comes a frame's driving past 30 m after the last: 30.3 m apart at 54 km/h.
  EXPECT_NEAR(sos->Poses().front().Position.z, 270.0f, 4.0f);
  EXPECT_NEAR(sos->Poses().back().Position.z, 390.0f, 5.0f);

  button->Press();
  EXPECT_NEAR(Where().z, 270.0f, 4.0f);
  EXPECT_EQ(StoredTally(), 1500);
  EXPECT_EQ(sos->sos_cost, 500);
  EXPECT_FALSE(button->Interactable());

  Run(9.9f);
  button->Press();  // still locked
  EXPECT_NEAR(Where().z, 270.0f, 4.0f);
  Run(0.2f);
  EXPECT_TRUE(button->Interactable());
  button->Press();
  EXPECT_NEAR(Where().z, 300.0f, 4.0f);
  EXPECT_EQ(StoredTally(), 2000);
  EXPECT_EQ(sos->sos_cost, 1000);
  EXPECT_EQ(sos->Poses().size(), 3u);
}

TEST_F(RecoveryTest, APressWithNoRecordedPoseLeavesTheBusAndTheTallyAlone) {
  Drive(20.0f, 36.0f);
  const engine::Vec3 before = Where();
  button->Press();
  EXPECT_EQ(Where(), before);
  EXPECT_EQ(StoredTally(), 0);
  EXPECT_EQ(sos->sos_cost, 0);
  EXPECT_TRUE(button->Interactable());
}

TEST_F(RecoveryTest, ABusInTroubleForFiveSecondsIsOfferedTheRecovery) {
  engine::SceneObject& hint = scene().CreateObject("SOS Hint");
  sos->Hint(&hint);
  EXPECT_FALSE(hint.ActiveSelf()) << "hidden until needed";
  // The road: nodes every 20 m along Z; the bus stands on it.
  for (const float z : {0.0f, 20.0f, 40.0f}) {
    engine::SceneObject& node = scene().CreateObject("Node");
    node.GetTransform().Position({0.0f, 0.0f, z});
    node.AddComponent<game::GraphNode>();
  }
  struct Trouble {
    const char* what;
    std::function<void()> start;
  };
  const Trouble troubles[] = {
      {"driven on against something", [this] { bus->ThrottleInput(1.0f); }},
      {"reversing into something",
       [this] {
         bus->Gear(-1);
         bus->ThrottleInput(1.0f);
       }},
      {"on its side",
       [this] {
         bus->GetTransform().Rotation(engine::EulerRotation({0, 0, 80}));
       }},
      {"off the road",
       [this] {
         Where({30.0f, 0.0f, 20.0f});
       }},
  };
  for (const Trouble& trouble : troubles) {
    Run(1.0f);
    EXPECT_FALSE(sos->HintShown()) << "on the road, upright, at rest";
    trouble.start();
    Run(4.9f);
    EXPECT_FALSE(sos->HintShown()) << trouble.what << ": not yet";
    Run(0.2f);
    EXPECT_TRUE(sos->HintShown()) << trouble.what << ": after 5 s";
    // Trouble over, the hint goes.
    bus->ThrottleInput(0.0f);
    bus->Gear(1);
    bus->GetTransform().Rotation(engine::IdentityRotation());
    Where({0.0f, 0.0f, 20.0f});
    Frame();
    EXPECT_FALSE(sos->HintShown()) << trouble.what << ": over";
  }
  // Driving on at speed, or held in a bay, is no trouble; a recovery takes the hint away.
  bus->ThrottleInput(1.0f);
  sos->kmh = 30.0f;
  Run(6.0f);
  EXPECT_FALSE(sos->HintShown()) << "driving";
  sos->kmh = 0.0f;
  bus->HandbrakeInput(1.0f);
  Run(6.0f);
  EXPECT_FALSE(sos->HintShown()) << "held";
  bus->HandbrakeInput(0.0f);
  Drive(40.0f, 54.0f);
  Where({30.0f, 0.0f, 20.0f});
  Run(5.1f);
  ASSERT_TRUE(sos->HintShown());
  button->Press();
  EXPECT_FALSE(sos->HintShown()) << "the press answers it";
}

TEST_F(RecoveryTest, HornSoundsForAFifthOfASecondAfterTheFirstPress) {
  auto& horn = scene().CreateObject("Horn").AddComponent<game::horn_Ui>();
  engine::SceneObject& sound = scene().CreateObject("Horn Sound");
  sound.SetActive(false);
  horn.audio_horn = sound;
  horn.Clicked_Horn();
  EXPECT_TRUE(sound.ActiveSelf());
  Frames(5);  // 0.1 s
  horn.Clicked_Horn();
  Frames(4);  // 0.18 s
  EXPECT_TRUE(sound.ActiveSelf());
  Frames(1);  // 0.2 s: the first blast's end silences both
  EXPECT_FALSE(sound.ActiveSelf());
  Frames(10);
  EXPECT_FALSE(sound.ActiveSelf());
}

// On the HUD as the gameplay scene builds it: every stop hides the driving panel, which
// holds the SOS and horn buttons, and shows it again afterwards.
class RecoveryOnTheHudTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    bus = &scene().CreateObject("Bus").AddComponent<engine::VehicleController>();
    BuildHud();
    DrivingPanel(true);
  }
  void DrivingPanel(bool shown) {
    if (shown) {
      hud.display->OnPassengerPickEnd();
    } else {
      hud.display->OnPassengerPickStart();
    }
  }
  bool HornSounds() const { return Live(hud.horn->audio_horn).ActiveInHierarchy(); }

  engine::VehicleController* bus = nullptr;
};

TEST_F(RecoveryOnTheHudTest, TheLockEndsTenSecondsAfterThePressWhateverThePanelDoes) {
  // Pressed 3 s before a stop hides the panel; shown again before or after the lock ends.
  for (const float shownAgainAt : {8.0f, 12.0f}) {
    SCOPED_TRACE(shownAgainAt);
    hud.sos->AddPos();
    engine::Button& button = Live(hud.sosButton);
    button.Press();
    ASSERT_FALSE(button.Interactable());
    Run(3.0f);
    DrivingPanel(false);
    Run(shownAgainAt - 3.0f);
    DrivingPanel(true);
    if (shownAgainAt < 10.0f) {
      Run(9.9f - shownAgainAt);
      EXPECT_FALSE(button.Interactable());
      Run(0.2f);
    }
    EXPECT_TRUE(button.Interactable());
  }
}

TEST_F(RecoveryOnTheHudTest, AHornPressedJustBeforeThePanelHidesEndsOnTimeAndTheNextSounds) {
  Live(hud.hornButton).Press();
  Frames(3);
  DrivingPanel(false);
  Frames(2);  // 0.1 s after the press
  EXPECT_TRUE(HornSounds());
  Frames(6);
  EXPECT_FALSE(HornSounds()) << "0.2 s after the press";
  Run(2.0f);
  DrivingPanel(true);
  EXPECT_FALSE(HornSounds());
  Live(hud.hornButton).Press();
  EXPECT_TRUE(HornSounds());
  Frames(11);
  EXPECT_FALSE(HornSounds());
}

}  // namespace
}  // namespace hud_test
