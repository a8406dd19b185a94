/*
 * Drags, wheels and flicks a wide strip of content inside a smaller window and checks where its
 * left edge ends up. The fixture turns inertia off so that positions after a release are exact;
 * the flick test turns it on again. Mouse helpers run one engine frame for each event, so the
 * effect can be read straight after the call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using engine::ScrollRect;
using engine::UiRect;
using engine::Vec2;

namespace {

// The cash shop: a 400 x 300 window (x 760..1160, y 390..690) over content 1000 units wide
// scrolled sideways, with a buy button on the content.
class ScrollRectTest : public ui_testing::UiFixture {
 protected:
  ScrollRectTest() {
    UiRect& window = Box("shop", {0.0f, 0.0f}, {400.0f, 300.0f});
    window.Object().AddComponent<engine::Image>();
    window.Object().AddComponent<engine::RectMask>();
    scroll = &window.Object().AddComponent<ScrollRect>();
    content = &UiRect::Create(scene(), &window.Object(), "content");
    content->AnchorMin({0.0f, 0.0f});
    // Both anchors sit on the window's left edge and span its height, so a delta of (1000, 0)
    // means 1000 wide and as tall as the window. With the pivot on the left too, the content
    // starts at x 760.
    content->AnchorMax({0.0f, 1.0f});
    content->Pivot({0.0f, 0.5f});
    content->SizeDelta({1000.0f, 0.0f});
    scroll->Content(content);
    scroll->Vertical(false);
    scroll->Inertia(false);
    // The content's centre is at x 1260, so the button covers x 860..1060 and y 490..590 before
    // any scrolling.
    auto& buy = Box("buy", {-300.0f, 0.0f}, {200.0f, 100.0f}, &content->Object());
    buy.Object().AddComponent<engine::Image>();
    buy.Object().AddComponent<engine::Button>().OnClick().AddListener([this] { ++bought; });
    engine.RunFrame(kFrame);
  }
  float ContentLeft() const { return content->ScreenRect().x; }

  ScrollRect* scroll = nullptr;
  UiRect* content = nullptr;
  int bought = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsEdges) {
  EXPECT_FLOAT_EQ(ContentLeft(), 760.0f);
  MouseDown({900.0f, 500.0f});  // on the buy button
  MouseMove({850.0f, 520.0f});
  MouseMove({700.0f, 520.0f});
  EXPECT_FLOAT_EQ(ContentLeft(), 760.0f - 200.0f) << "sideways only";
  EXPECT_FLOAT_EQ(content->ScreenRect().y, 390.0f);
  MouseUp({700.0f, 520.0f});
  EXPECT_EQ(bought, 0) << "a drag that began on the button is no tap";
  // The content can travel 1000 - 400 = 600 units, and 200 of them are used.
  EXPECT_NEAR(scroll->NormalizedPosition().x, 200.0f / 600.0f, 1e-4f);

  // The content's left edge is at 560 here, which puts the button at x 660..860, clear of this
  // press. The drag asks for 1000 units but just 400 remain.
  MouseDown({1100.0f, 500.0f});
  MouseMove({100.0f, 500.0f});
  MouseUp({100.0f, 500.0f});
  EXPECT_FLOAT_EQ(ContentLeft(), 760.0f - 600.0f) << "held at the content's right edge";
  MouseDown({800.0f, 500.0f});
  MouseMove({1800.0f, 500.0f});
  MouseUp({1800.0f, 500.0f});
  EXPECT_FLOAT_EQ(ContentLeft(), 760.0f);
  Tap({900.0f, 500.0f});
  EXPECT_EQ(bought, 1) << "a tap on the content's button still buys";
}

TEST_F(ScrollRectTest, TheWheelScrollsAndFlicksGlideOn) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // towards the player: further along
  // The motion event goes first in the same frame to bring the pointer over the window before the
  // wheel turns.
  Frame(Mouse(SDL_MOUSEMOTION, {900.0f, 500.0f}), wheel);
  EXPECT_FLOAT_EQ(ContentLeft(), 760.0f - 2.0f * ScrollRect::kWheelStep);

  scroll->NormalizedPosition({0.0f, 0.0f});
  scroll->Inertia(true);
  // Steps of 20 and then 40 pixels in successive frames leave the content moving left when the
  // button is released.
  MouseDown({1100.0f, 500.0f});
  MouseMove({1080.0f, 500.0f});
  MouseMove({1040.0f, 500.0f});
  MouseUp({1040.0f, 500.0f});
  const float released = ContentLeft();
  EXPECT_LT(scroll->Velocity().x, 0.0f);
  engine.RunFrames(30, kFrame);
  EXPECT_LT(ContentLeft(), released) << "the content glides on after the flick";
  engine.RunFrames(600, kFrame);
  // The exact comparison asks for a velocity of true zero, not a small remainder.
  EXPECT_EQ(scroll->Velocity(), Vec2(0.0f)) << "and comes to rest";
}

}  // namespace
