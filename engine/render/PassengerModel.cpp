/*
 * Assembles a figure from unit boxes and balls, then poses it by turning four named pivots. Build
 * hangs each limb below its pivot and ends with SetPose, which is SetWalkPhase at a fixed phase.
 * The pivots are found again by name, so the names in Build and SetWalkPhase must agree.
 */
#include "engine/render/PassengerModel.h"

#include <cmath>
#include <numbers>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ModelParts.h"

namespace engine {

namespace {
constexpr float kHip = 0.9f;
constexpr float kShoulder = 1.46f;
constexpr float kLegSwing = 28.0f;
constexpr float kArmSwing = 22.0f;

// Replaces the pivot's whole local rotation, so poses do not add up; a missing pivot is passed
// over.
void Swing(SceneObject& root, const char* pivot, float degrees) {
  if (SceneObject* limb = root.FindChild(pivot))
    limb->GetTransform().LocalEulerAngles({degrees, 0.0f, 0.0f});
}
}  // namespace

void PassengerModel::Build(SceneObject& root, const PassengerLook& look, PassengerPose pose) {
  const auto& box = MeshFactory::UnitBox();
  AddPart(root, "Torso", box, look.shirt, {0.0f, 1.2f, 0.0f}, {0.42f, 0.56f, 0.24f});
  AddPart(root, "Head", MeshFactory::UnitSphere(), look.skin, {0.0f, 1.6f, 0.0f}, Vec3(0.26f));
  // The top of the hair, 1.65 + 0.2 / 2 = 1.75, sets the figure's kHeight.
  AddPart(root, "Hair", MeshFactory::UnitSphere(), look.hair, {0.0f, 1.65f, -0.02f},
          {0.27f, 0.2f, 0.26f});
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& leg =
        AddPivot(root, side < 0.0f ? "LeftLeg" : "RightLeg", {side * 0.11f, kHip, 0.0f});
    // Centred half its length below the pivot, the box runs from the hip at 0.9 down to y = 0 and
    // swings from its top end.
    AddPart(leg, "Mesh", box, look.trousers, {0.0f, -kHip * 0.5f, 0.0f}, {0.16f, kHip, 0.18f});
    SceneObject& arm =
        AddPivot(root, side < 0.0f ? "LeftArm" : "RightArm", {side * 0.28f, kShoulder, 0.0f});
    AddPart(arm, "Mesh", box, look.shirt, {0.0f, -0.28f, 0.0f}, {0.12f, 0.56f, 0.13f});
    AddPart(arm, "Hand", box, look.skin, {0.0f, -0.6f, 0.0f}, {0.1f, 0.1f, 0.1f});
  }
  root.AddComponent<BlobShadow>(Vec2(1.0f, 0.8f), 0.5f);
  SetPose(root, pose);
}

void PassengerModel::SetPose(SceneObject& root, PassengerPose pose) {
  // Mid-stride: the quarter phase where the swing is widest.
  SetWalkPhase(root, pose == PassengerPose::Walking ? std::numbers::pi_v<float> * 0.5f : 0.0f);
}

// At pi / 2 the sine is 1: left leg 28 degrees, right leg -28, left arm -22, right arm 22. At 0
// all hang straight.
void PassengerModel::SetWalkPhase(SceneObject& root, float phase) {
  const float s = std::sin(phase);
  Swing(root, "LeftLeg", kLegSwing * s);
  Swing(root, "RightLeg", -kLegSwing * s);
  Swing(root, "LeftArm", -kArmSwing * s);
  Swing(root, "RightArm", kArmSwing * s);
}

}  // namespace engine
