#pragma once
// A real window for a visual test (under Xvfb when there is a display, else SDL's offscreen
// driver), and where the pictures it takes are kept.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppPlatform.h"
#include "engine/core/Core.h"
#include "engine/render/PixelImage.h"

namespace visual_testing {

class VisualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::WindowOptions window;
    window.vsync = false;
    platform_ = std::make_unique<app::AppPlatform>(engine_, false, window);
    if (!platform_->HasWindow()) GTEST_SKIP() << "no window and no OpenGL context can be made here";
  }

  // Draws the frame and reads it back; the picture is kept under `name`.
  engine::PixelImage DrawAndKeep(const std::string& name) {
    engine::Renderer& renderer = platform_->GetRenderer();
    renderer.DrawFrame();
    engine::PixelImage screen = renderer.ReadScreen();
    const char* artefacts = std::getenv("QUARROWEN_ARTIFACTS");
    const std::filesystem::path folder =
        artefacts != nullptr ? artefacts : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screen.WritePng((folder / name).string()));
    return screen;
  }

  engine::Engine engine_;
  std::unique_ptr<app::AppPlatform> platform_;
};

}  // namespace visual_testing
