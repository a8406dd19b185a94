#pragma once
// A fresh process for the menu's start-up pieces: the state fixture's temporary content and
// empty preference store, the shipped links beside them, an engine, a URL opener that only
// records, and an installed version of 1.2.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "game/menu/GameLinks.h"
#include "game/state/ContentDirectory.h"
#include "game/state/SharedAsset.h"
#include "game/state/StateFixture.h"

namespace game::testing_support {

class MenuFixture : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    std::filesystem::copy(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "links",
                          ContentDirectory() / "links");
    GameLinks::Instance();  // made here, whichever test runs first, so that reloads reach it
    ReloadSharedAssets();
    engine::UrlOpener::SetCurrent(&opener_);
    engine::Application::Version("1.2");
    engine_ = std::make_unique<engine::Engine>();
    engine::Console::Clear();
  }

  void TearDown() override {
    engine_.reset();
    engine::Application::Version("");
    engine::UrlOpener::SetCurrent(nullptr);
    StateFixture::TearDown();
  }

  engine::Engine& Engine() { return *engine_; }
  engine::RecordingUrlOpener& Opener() { return opener_; }

  // Frames of `frameSeconds` of real time until `done` holds; a short pause between frames
  // lets a loopback server answer. False when it has not held after five seconds.
  bool RunUntil(const std::function<bool()>& done, float frameSeconds = 0.01f) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_->RunFrame(frameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Runs frames of 0.1 s until the engine's real clock stands at `realSeconds`.
  void RunToRealTime(double realSeconds) {
    while (engine_->GetTime().RealTimePrecise() + 1e-6 < realSeconds) {
      engine_->RunFrame(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static int ErrorLines() {
    int count = 0;
    for (const auto& line : engine::Console::Lines()) {
      if (line.level == engine::LogLevel::Error && line.text.starts_with("ERROR: ")) ++count;
    }
    return count;
  }

 private:
  engine::RecordingUrlOpener opener_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing_support
