/*
 * Exercises the life of one minimap icon: waiting, showing, fading out, being removed, and the
 * circle and animator effects tied to it. The base fixture builds the HUD, the view and the bus,
 * then this one hangs an icon in the view's icon area. Each test gives the icon an order and
 * advances time in 0.02 s frames, reading the result from the image's tint, the scale or the scene
 * tree.
 */
#include <gtest/gtest.h>

#include "MinimapFixture.h"
#include "engine/minimap/MinimapIcon.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace minimap_testing {
namespace {

using engine::MinimapIcon;
using engine::UiSprite;
using engine::Vec4;

// The sprites have default initialisers, so they are ready before the constructor body hands one
// to the image.
class MinimapIconTest : public MinimapFixture {
 protected:
  MinimapIconTest() {
    engine::UiRect& rect = engine::UiRect::Create(scene(), &view->IconArea()->Object(), "Icon");
    object = &rect.Object();
    image = &object->AddComponent<engine::Image>();
    image->Sprite(picture);
    icon = &object->AddComponent<MinimapIcon>();
  }

  float Alpha() const { return image->Tint().a; }
  // Looks the icon up by path because the stored pointers dangle once its object is destroyed.
  bool Gone() const {
    return scene().Find("Hud")->FindChild("MinimapFrame/IconArea/Icon") == nullptr;
  }
  // Hides the base's non-const accessor so that const helpers such as Gone() can reach the scene.
  engine::Scene& scene() const { return const_cast<engine::Engine&>(engine).ActiveScene(); }

  UiSprite picture = UiSprite::Solid(2, 2, {255, 0, 0, 255});
  UiSprite death = UiSprite::Solid(2, 2, {0, 0, 0, 255});
  engine::SceneObject* object = nullptr;
  engine::Image* image = nullptr;
  MinimapIcon* icon = nullptr;
};

TEST_F(MinimapIconTest, ShowsOnlyOnceItsDelayHasPassed) {
  icon->ShowAfter(0.3f);
  EXPECT_EQ(Alpha(), 0.0f);
  Seconds(0.2f);
  EXPECT_EQ(Alpha(), 0.0f) << "still waiting";
  EXPECT_EQ(icon->CurrentPhase(), MinimapIcon::Phase::Waiting);
  // 0.4 s in total, past the 0.3 s delay.
  Seconds(0.2f);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(image->Color(), Vec4(1.0f)) << "the authored colour is left alone";

  // Full visibility cuts a wait short.
  icon->ShowAfter(5.0f);
  // Takes effect at once: the alpha is checked before another frame runs.
  icon->FullVisibility();
  EXPECT_EQ(Alpha(), 1.0f);
  Seconds(0.1f);
  EXPECT_EQ(icon->CurrentPhase(), MinimapIcon::Phase::Shown);
}

TEST_F(MinimapIconTest, RemovalAtOnceOrAfterAFade) {
  icon->Remove(false);
  // Partway through the fade; the second 0.3 s below must finish it.
  Seconds(0.3f);
  EXPECT_FALSE(Gone());
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f) << "fading";
  icon->FullVisibility();
  EXPECT_TRUE(icon->Removing()) << "a removal is not undone";
  Seconds(0.3f);
  EXPECT_TRUE(Gone());
}

TEST_F(MinimapIconTest, ImmediateRemovalTakesTheCircleAlong) {
  engine::UiRect& circle = icon->SetCircle(12.0f, {0.0f, 1.0f, 0.0f, 0.5f});
  // The Ref reads as null after the object is destroyed, where a plain reference would dangle.
  const engine::Ref<engine::SceneObject> circleObject = circle.Object();
  icon->Remove(true);
  Frames(1);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(circleObject, nullptr);
}

TEST_F(MinimapIconTest, DeathImageShowsForAMomentBeforeTheIconGoes) {
  icon->RemoveAfter(death);
  EXPECT_EQ(image->Sprite(), death);
  Seconds(0.9f);
  EXPECT_FALSE(Gone());
  EXPECT_EQ(Alpha(), 1.0f) << "the death image shows at full strength first";
  // Covers what is left of the hold, then the whole fade, with 0.2 s to spare.
  Seconds(MinimapIcon::kFadeSeconds + 0.2f);
  EXPECT_TRUE(Gone());
}

TEST_F(MinimapIconTest, ImageChangeAndCircle) {
  icon->ChangeImage(death);
  EXPECT_EQ(image->Sprite(), death);

  engine::UiRect* circles = view->CircleArea();
  ASSERT_NE(circles, nullptr);
  engine::UiRect& circle = icon->SetCircle(12.0f, {0.0f, 1.0f, 0.0f, 0.5f});
  EXPECT_EQ(circle.Object().Parent(), &circles->Object()) << "below the icons, on the map";
  // The size is the diameter, twice the radius of 12.
  EXPECT_EQ(circle.SizeDelta(), engine::Vec2(24.0f));
  const engine::Image* disc = circle.GetComponent<engine::Image>();
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(disc->Color(), Vec4(0.0f, 1.0f, 0.0f, 0.5f));
  EXPECT_EQ(&icon->SetCircle(5.0f, Vec4(1.0f)), &circle) << "a second call changes the circle";
  EXPECT_EQ(circle.SizeDelta(), engine::Vec2(10.0f));
  icon->HideCircle();
  // The icon lets go of the circle at once, but the object leaves the tree only by the next frame.
  EXPECT_EQ(icon->Circle(), nullptr);
  Frames(1);
  EXPECT_EQ(circles->Object().ChildCount(), 0u);
}

TEST_F(MinimapIconTest, EffectsFollowTheAnimatorsType) {
  auto& animator = object->AddComponent<engine::Animator>();
  animator.SetInteger("Type", 2);
  // Start values lie outside the expected range, so the first frame replaces both. Fifty frames
  // make one second, long enough to see both ends of the pulse.
  float smallest = 10.0f, largest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    smallest = std::min(smallest, object->GetTransform().LocalScale().x);
    largest = std::max(largest, object->GetTransform().LocalScale().x);
  }
  EXPECT_LT(smallest, 0.95f) << "pulsing";
  EXPECT_GT(largest, 1.05f);

  animator.SetInteger("Type", 1);
  float faintest = 1.0f;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    faintest = std::min(faintest, Alpha());
  }
  // Switching type must put the scale back to exactly 1, not leave it where the pulse stopped.
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(1.0f));
  EXPECT_LT(faintest, 0.5f) << "fading in and out";
}

}  // namespace
}  // namespace minimap_testing
