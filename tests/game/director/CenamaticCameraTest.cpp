// The cinematic switch: a fixed view at once, the chase view back 0.5 s after a return is
// asked for, whatever was switched on meanwhile.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/director/CenamaticCamera.h"

namespace {

// Each test calls the switch directly, steps the engine in 0.02 s frames and reads the outcome
// from the chase camera's mode and face. The switch reaches that camera only through the object
// reference set up here, so a test can cut the link and still watch the camera.
class CenamaticCameraTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    engine::Scene& scene = engine.ActiveScene();
    engine::SceneObject& cameraObject = scene.CreateObject("Chase Camera");
    camera = &cameraObject.AddComponent<engine::ChaseCamera>();
    cinematic = &scene.CreateObject("Cinematic").AddComponent<game::CenamaticCamera>();
    cinematic->ChaseCameraObject = &cameraObject;
    engine.RunFrame(kFrame);
  }

  void Run(float seconds) { engine.RunFor(seconds, kFrame); }
  // Both parts must hold: a return that restored the mode but left the last fixed face set would
  // fail here.
  bool ChaseView() const {
    return camera->Mode() == engine::CameraMode::ThirdPerson && camera->CurrentFace() == 0;
  }
  bool FixedFrom(game::CameraFace face) const {
    return camera->Mode() == engine::CameraMode::Fixed &&
           camera->CurrentFace() == static_cast<int>(face);
  }

  // Owns the scene and so the components behind the two raw pointers below.
  engine::Engine engine;
  engine::ChaseCamera* camera = nullptr;
  game::CenamaticCamera* cinematic = nullptr;
};

TEST_F(CenamaticCameraTest, SwitchesToAFixedFaceAtOnce) {
  for (game::CameraFace face :
       {game::CameraFace::Right, game::CameraFace::Left, game::CameraFace::Front}) {
    cinematic->enableCinaCamera(face);
    EXPECT_TRUE(FixedFrom(face));
  }
}

TEST_F(CenamaticCameraTest, TheBackViewShowsHalfASecondBeforeTheChaseViewReturns) {
  cinematic->enableCinaCamera(game::CameraFace::Back);
  cinematic->disableCinaCamera();
  Run(0.46f);
  EXPECT_TRUE(FixedFrom(game::CameraFace::Back));
  // The checks fall at 0.46 s and 0.54 s, two frames either side of the 0.5 s delay.
  Run(0.08f);
  EXPECT_TRUE(ChaseView());
}

TEST_F(CenamaticCameraTest, APendingReturnOverridesALaterSwitch) {
  cinematic->disableCinaCamera();
  Run(0.2f);
  cinematic->enableCinaCamera(game::CameraFace::Left);
  EXPECT_TRUE(FixedFrom(game::CameraFace::Left));
  // This is 0.6 s after the return but only 0.4 s after the switch, so a delay restarted by the
  // switch would still show Left.
  Run(0.4f);
  EXPECT_TRUE(ChaseView());
}

TEST_F(CenamaticCameraTest, TwoReturnsEndInTheSameChaseView) {
  cinematic->enableCinaCamera(game::CameraFace::Right);
  cinematic->disableCinaCamera();
  Run(0.1f);
  cinematic->disableCinaCamera();
  // At 0.55 s the first return is due and the second, due at 0.6 s, is not; the last check comes
  // after both.
  Run(0.45f);
  EXPECT_TRUE(ChaseView());
  Run(0.2f);
  EXPECT_TRUE(ChaseView());
}

TEST_F(CenamaticCameraTest, WithoutAChaseCameraNothingHappens) {
  cinematic->ChaseCameraObject.Reset();
  cinematic->enableCinaCamera(game::CameraFace::Back);
  cinematic->disableCinaCamera();
  Run(0.6f);
  EXPECT_TRUE(ChaseView());
}

}  // namespace
