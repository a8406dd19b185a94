/*
 * Builds one template that carries many widgets at once, instantiates it under the canvas and
 * checks that references between its parts were redirected to the copy. The template is held by
 * the test and stays alive throughout, so a reference left pointing at it shows up as an unequal
 * pointer. A final tap shows that the copy takes input as well.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PopAnimator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::SceneObject;
using engine::UiRect;

namespace {

using WidgetClone = ui_testing::UiFixture;

// Level buttons and passengers' dialogs are cloned from templates: every widget must clone,
// and a clone's wiring must point into the clone.
TEST_F(WidgetClone, ClonedWidgetsAreWiredToTheirOwnParts) {
  std::unique_ptr<SceneObject> templ = SceneObject::CreateTemplate("level button");
  templ->AddComponent<UiRect>().SizeDelta({200.0f, 100.0f});
  auto& image = templ->AddComponent<engine::Image>();
  auto& button = templ->AddComponent<engine::Button>();
  button.TargetGraphic(&image);
  // The slider's fill, the scroll content and the input field's text all live on this child, so
  // their references must be followed across objects and not just within the root.
  SceneObject& bar = templ->CreateChild("bar");
  auto& fill = bar.AddComponent<UiRect>();
  auto& slider = templ->AddComponent<engine::Slider>();
  slider.FillRect(&fill);
  auto& text = bar.AddComponent<engine::Text>();
  auto& field = templ->AddComponent<engine::InputField>();
  field.TextComponent(&text);
  templ->AddComponent<engine::Toggle>();
  templ->AddComponent<engine::ScrollRect>().Content(&fill);
  templ->AddComponent<engine::PopAnimator>();

  SceneObject& copy = scene().Instantiate(*templ, &canvas->Object());
  auto* copiedButton = copy.GetComponent<engine::Button>();
  ASSERT_NE(copiedButton, nullptr);
  EXPECT_EQ(copiedButton->TargetGraphic(), copy.GetComponent<engine::Image>());
  auto* copiedSlider = copy.GetComponent<engine::Slider>();
  ASSERT_NE(copiedSlider, nullptr);
  // The bar is the template's one child, so its copy is child 0. A pointer carried over unchanged
  // would still name the template's bar and fail here.
  EXPECT_EQ(copiedSlider->FillRect(), copy.Child(0).GetComponent<UiRect>());
  auto* copiedField = copy.GetComponent<engine::InputField>();
  ASSERT_NE(copiedField, nullptr);
  EXPECT_EQ(copiedField->TextComponent(), copy.Child(0).GetComponent<engine::Text>());
  EXPECT_NE(copy.GetComponent<engine::Toggle>(), nullptr);
  EXPECT_NE(copy.GetComponent<engine::ScrollRect>(), nullptr);
  EXPECT_NE(copy.GetComponent<engine::PopAnimator>(), nullptr);

  int clicks = 0;
  // The listener goes on the copy after cloning, so the count belongs to this instance.
  copiedButton->OnClick().AddListener([&clicks] { ++clicks; });
  engine.RunFrame(kFrame);
  // The copy lies over the screen's centre. One click is expected although other widgets share the
  // same object.
  Tap({960.0f, 540.0f});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
