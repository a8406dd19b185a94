/*
 * Gives each test its own window, renderer and engine, with helpers to fill the scene and compare
 * pixels. The renderer is not added to the engine as a system: Draw steps the engine, then calls
 * the renderer and reads the picture back. A test may therefore replace the engine between draws
 * and keep the same renderer.
 */
#pragma once
// A small offscreen window and renderer for drawing test scenes on Mesa's software
// renderer; no display server is needed. Tests skip when no GL context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace render_test {

// Tests work out their sample pixels from this size, some with fixed offsets, so changing it moves
// what they hit.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr engine::Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// What the test cameras clear to.
constexpr engine::Vec4 kBackground{0.1f, 0.1f, 0.1f, 1.0f};

inline std::unique_ptr<engine::Window> OpenTestWindow(bool openGlEs = false) {
  // Set before the window opens, because SDL picks its video driver when video starts; the 1
  // overrides a value already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.vsync = false;
  options.openGlEs = openGlEs;
  return engine::Window::Open(options);
}

// Colours compared with a tolerance: the software renderer rounds.
inline ::testing::AssertionResult Near(glm::u8vec4 actual, engine::Vec4 expected,
                                       int tolerance = 6) {
  const glm::ivec4 want(glm::round(glm::clamp(expected, 0.0f, 1.0f) * 255.0f));
  // Widened to int so that a failure message prints numbers and not characters.
  const glm::ivec4 got(actual);
  // Alpha is not compared. An expected 0.4 becomes 102, so 96 to 108 passes at the default
  // tolerance.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not near (" << want.r
             << ", " << want.g << ", " << want.b << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenTestWindow(UseOpenGlEs());
    // Skipping returns from here with the renderer and engine still null. TearDown runs all the
    // same, and resetting a null pointer does nothing.
    if (!window_) GTEST_SKIP() << "no OpenGL context can be made here (SDL offscreen + EGL)";
    renderer_ = std::make_unique<engine::Renderer>(window_.get());
    ASSERT_TRUE(renderer_->Active());
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    // The reverse of SetUp: the scene goes before the renderer, and the renderer before the window
    // it was given.
    engine_.reset();
    renderer_.reset();
    window_.reset();
  }
  // Read in SetUp and not in a constructor, so a derived fixture's override takes effect.
  virtual bool UseOpenGlEs() const { return false; }

  engine::Scene& Scene() { return engine_->ActiveScene(); }

  // A camera at `position` looking at `target`, clearing to a plain colour.
  engine::Camera& AddCamera(engine::Vec3 position, engine::Vec3 target,
                            engine::Vec4 background = kBackground) {
    engine::SceneObject& object = Scene().CreateObject("Camera");
    object.GetTransform().Position(position);
    // Must follow the position, since the direction to the target depends on it.
    object.GetTransform().LookAt(target);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.ClearFlags(engine::CameraClearFlags::SolidColor);
    camera.BackgroundColor(background);
    return camera;
  }

  engine::MeshRenderer& AddBox(engine::Vec3 position, std::shared_ptr<engine::Material> material,
                               engine::Vec3 size = engine::Vec3(1.0f)) {
    engine::SceneObject& object = Scene().CreateObject("Box");
    object.GetTransform().Position(position);
    object.GetTransform().LocalScale(size);
    return object.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(),
                                                     std::move(material));
  }

  // Without lighting, a sampled pixel can be compared with the colour given here.
  static std::shared_ptr<engine::Material> Unlit(engine::Vec4 color) {
    return std::make_shared<engine::Material>("unlit", color, engine::Shading::Unlit);
  }

  // Runs one engine frame and reads the picture before it is shown.
  engine::PixelImage Draw() {
    engine_->RunFrame(1.0f / 60.0f);
    renderer_->DrawFrame();
    return renderer_->ReadScreen();
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace render_test
