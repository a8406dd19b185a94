// The control selector: the stored mode restored at the start, applied to the steering
// switches at once and shown on the buttons a second later; choices stored at once.

#include "HudFixture.h"
#include "engine/core/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hud/ControlSelectionGameplay.h"
#include "game/state/SharedPref.h"

namespace hud_test {
namespace {

using engine::ControlScheme;
using engine::VehicleSettings;

// Builds a selector with real buttons and images, and reads the highlight back from the sprite
// that each button's image shows.
class ControlSelectionTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The two sprites differ in colour, so that comparing an image's sprite with `selected` tells
    // a highlighted button from a plain one.
    normal = engine::UiSprite::Solid(2, 2, {10, 10, 10, 255});
    selected = engine::UiSprite::Solid(2, 2, {250, 200, 0, 255});
  }

  // A selector as a scene starts it, with its first frame run.
  game::ControlSelectionGameplay& Selector() {
    engine::SceneObject& object = scene().CreateObject("Control Selector");
    auto& selector = object.AddComponent<game::ControlSelectionGameplay>();
    selector.Anim = object.AddComponent<engine::Animator>();
    // The references are filled in before Frame(), because the first frame already restores the
    // stored mode and plays a clip.
    selector._prefVariables = &prefs();
    selector.ArrowButton = ButtonNamed("Arrow");
    selector.TiltButton = ButtonNamed("Tilt");
    selector.SteerButton = ButtonNamed("Steer");
    // Each pair is the normal sprite followed by the selected one; the three buttons share the
    // same two.
    selector.ControlsButton = selector.ControlsTilt = selector.ControlsSteer = {normal, selected};
    Frame();
    return selector;
  }
  engine::Button& ButtonNamed(const char* name) {
    engine::SceneObject& object = scene().CreateObject(name);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }
  bool Highlighted(const engine::Ref<engine::Button>& button) const {
    return Live(Live(button).Object().GetComponent<engine::Image>()).Sprite() == selected;
  }
  static game::SharedPref& prefs() { return game::SharedPref::Instance(); }
  static int Stored() { return prefs().GetInt(prefs().PrefVar().VehicalControlSelected()); }
  // Needed beside Stored(), because 0 is a real mode, the arrows, and the number alone would not
  // show whether anything was written.
  static bool Has() { return prefs().HasKey(prefs().PrefVar().VehicalControlSelected()); }

  engine::UiSprite normal;
  engine::UiSprite selected;
};

TEST_F(ControlSelectionTest, WithNothingStoredTheArrowsSteerAndAreHighlightedASecondLater) {
  // Starts from another scheme, so that finding the arrows afterwards proves the selector set
  // them.
  VehicleSettings::Scheme(ControlScheme::SteeringWheel);
  game::ControlSelectionGameplay& selector = Selector();
  EXPECT_EQ(VehicleSettings::Scheme(), ControlScheme::Arrows);
  EXPECT_EQ(Live(selector.Anim).CurrentClip(), "GameplayControlsDefault");
  // The default steers from the first frame but is neither stored nor shown yet; both follow with
  // the delayed step.
  EXPECT_FALSE(Has());
  EXPECT_FALSE(Highlighted(selector.ArrowButton));

  // Just over a second, so that the delayed step has surely run.
  Run(1.02f);
  EXPECT_TRUE(Has());
  EXPECT_EQ(Stored(), 0);
  EXPECT_TRUE(Highlighted(selector.ArrowButton));
  EXPECT_FALSE(Highlighted(selector.TiltButton));
  EXPECT_FALSE(Highlighted(selector.SteerButton));
}

TEST_F(ControlSelectionTest, AChoiceIsStoredAtOnceAndTheNextSceneStartsWithIt) {
  struct Case {
    void (game::ControlSelectionGameplay::*pick)();
    int stored;
    ControlScheme scheme;
  };
  // The arrows come last on purpose: by then 2 is stored, so the 0 can only come from the press
  // and not from the default.
  const Case cases[] = {
      {&game::ControlSelectionGameplay::TiltButtonFunc, 1, ControlScheme::Tilt},
      {&game::ControlSelectionGameplay::SteerButtonFunc, 2, ControlScheme::SteeringWheel},
      {&game::ControlSelectionGameplay::ArrowButtonFunc, 0, ControlScheme::Arrows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    game::ControlSelectionGameplay& selector = Selector();
    (selector.*c.pick)();
    // No frame runs between the press and these checks, so storing and switching can't wait for
    // the delayed step.
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(selector.CurrentControl, c.stored);
    EXPECT_EQ(VehicleSettings::Scheme(), c.scheme);

    // Wipes the scheme and loads the scene anew, which leaves the stored value as the only source
    // for the second selector's mode.
    VehicleSettings::Reset();
    engine.LoadScene(game::kGameplayScene.buildIndex);
    Frame();
    game::ControlSelectionGameplay& restarted = Selector();
    EXPECT_EQ(restarted.CurrentControl, c.stored);
    EXPECT_EQ(VehicleSettings::Scheme(), c.scheme);
  }
}

TEST_F(ControlSelectionTest, AStoredValueOutsideTheModesChangesNothing) {
  // The modes are 0 to 2. A 7 must not be taken as the arrows, nor be replaced by a default, so
  // the scheme set below has to survive as well.
  prefs().SetInt(prefs().PrefVar().VehicalControlSelected(), 7);
  VehicleSettings::Scheme(ControlScheme::Tilt);
  game::ControlSelectionGameplay& selector = Selector();
  // Runs past the one-second mark, since the delayed step must not store or highlight anything
  // either.
  Run(1.5f);
  EXPECT_EQ(VehicleSettings::Scheme(), ControlScheme::Tilt);
  EXPECT_EQ(Stored(), 7);
  EXPECT_FALSE(Highlighted(selector.ArrowButton));
  EXPECT_FALSE(Highlighted(selector.TiltButton));
  EXPECT_FALSE(Highlighted(selector.SteerButton));
}

TEST_F(ControlSelectionTest, TheSelectorOpensAndFoldsOnAlternatePresses) {
  game::ControlSelectionGameplay& selector = Selector();
  selector.PlayAnim();
  EXPECT_EQ(Live(selector.Anim).CurrentClip(), "GameplayControls");
  selector.PlayAnim();
  EXPECT_EQ(Live(selector.Anim).CurrentClip(), "GameplayControlsDefault");
  // The third press shows that the selector really alternates and does not stay folded after one
  // round.
  selector.PlayAnim();
  EXPECT_EQ(Live(selector.Anim).CurrentClip(), "GameplayControls");
}

}  // namespace
}  // namespace hud_test
