#pragma once
// A fresh pair of simulated ad networks on a headless engine for each test: default
// simulation, seeded draws, the default screen, a clear console. Frames are 1/60 s.

#include <gtest/gtest.h>

#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/ads/SecondaryAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"

namespace ads_testing {

class AdNetworkFixture : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AdNetworkFixture() {
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    engine::Random::Seed(7);
    engine::Screen::Reset();
    engine::Console::Clear();
  }
  ~AdNetworkFixture() override {
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    engine::Screen::Reset();
  }

  void Frames(int count) { engine.RunFrames(count, kFrame); }
  void RunSeconds(float seconds) { engine.RunFor(seconds, kFrame); }

  static engine::HouseAdView* Showing() { return engine::HouseAdView::Showing(); }

  // Closes the full-screen ad as a player would: waits for its button to wake, then presses
  // it. False when no ad is on the screen or its button never wakes.
  bool CloseShowingAd(float waitAtMostSeconds = 30.0f) {
    for (float waited = 0.0f; waited <= waitAtMostSeconds; waited += kFrame) {
      engine::HouseAdView* view = Showing();
      if (view == nullptr) return false;
      engine::Button* button = view->CloseButton();
      if (button != nullptr && button->IsInteractable()) {
        button->Press();
        return true;
      }
      Frames(1);
    }
    return false;
  }

  // Lets a video run to its end, then closes it.
  bool WatchShowingVideo() {
    engine::HouseAdView* view = Showing();
    if (view == nullptr) return false;
    for (int frame = 0; frame < 60 * 60 && Showing() == view && !view->Watched(); ++frame)
      Frames(1);
    return CloseShowingAd();
  }

  engine::Engine engine;
};

}  // namespace ads_testing
