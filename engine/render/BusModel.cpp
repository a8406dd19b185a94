/*
 * Build assembles the bus from scaled unit boxes and cylinders under named pivots and returns
 * pointers to the parts that move. SetDoorsOpen later finds the door panels again by those names,
 * so it needs only the root, and renaming a pivot or panel in Build breaks it. Sizes derive from
 * the BusModel constants, and thin parts stand slightly proud of the body so that their faces do
 * not coincide with its own.
 */
#include "engine/render/BusModel.h"

#include <algorithm>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ModelParts.h"

namespace engine {

namespace {
constexpr Vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
constexpr Vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Vec4 kHub{0.7f, 0.72f, 0.75f, 1.0f};
constexpr Vec4 kBumper{0.15f, 0.15f, 0.16f, 1.0f};
constexpr Vec4 kHeadlight{1.0f, 0.97f, 0.8f, 1.0f};
constexpr Vec4 kTailLight{0.85f, 0.05f, 0.05f, 1.0f};
constexpr Vec4 kDoor{0.2f, 0.27f, 0.34f, 1.0f};

constexpr float kBodyBottom = 0.55f;
constexpr float kHalfLength = BusModel::kLength * 0.5f;
constexpr float kHalfWidth = BusModel::kWidth * 0.5f;
constexpr float kDoorWidth = 1.1f;
constexpr float kDoorHeight = 2.2f;
// Door openings along the flank: ahead of the front axle, and in the middle.
constexpr float kFrontDoorZ = 5.0f;
constexpr float kRearDoorZ = -0.6f;

void AddWheel(SceneObject& wheels, SceneObject*& slot, const char* name, Vec3 position) {
  SceneObject& wheel = AddPivot(wheels, name, position);
  // The tyre's axis lies along X; the wheel object itself stays unturned, so spinning it
  // about its own X turns the tyre.
  const float diameter = BusModel::kWheelRadius * 2.0f;
  // The 90 degrees about Z lay the cylinder's Y axis along X, so 0.36 becomes the tyre's width.
  AddPart(wheel, "Tyre", MeshFactory::UnitCylinder(), kTyre, Vec3(0.0f),
          {diameter, 0.36f, diameter}, {0.0f, 0.0f, 90.0f});
  // The hub is pushed towards the outer side: its face lies 0.185 + 0.02 = 0.205 from the wheel's
  // middle, past the tyre's 0.18, while the inner face stays hidden in the tyre.
  const float side = position.x > 0.0f ? 1.0f : -1.0f;
  AddPart(wheel, "Hub", MeshFactory::UnitCylinder(), kHub, {side * 0.02f, 0.0f, 0.0f},
          {diameter * 0.55f, 0.37f, diameter * 0.55f}, {0.0f, 0.0f, 90.0f});
  slot = &wheel;
}

SceneObject& AddDoor(SceneObject& doors, const char* name, float z) {
  // The pivot sits on the flank at the body's lower edge. The panel is raised by half its height
  // and so spans 0.55 to 2.75 above the ground, and its 0.03 offset puts the back of the 0.06
  // thick panel on the flank.
  SceneObject& door = AddPivot(doors, name, {kHalfWidth, kBodyBottom, z});
  AddPart(door, "Panel", MeshFactory::UnitBox(), kDoor, {0.03f, kDoorHeight * 0.5f, 0.0f},
          {0.06f, kDoorHeight, kDoorWidth});
  return door;
}
}  // namespace

BusParts BusModel::Build(SceneObject& root, const BusLook& look) {
  BusParts parts;
  const auto& box = MeshFactory::UnitBox();
  const float bodyHeight = kHeight - kBodyBottom;
  // Boxes are placed by their middle: a body 2.75 high starting at 0.55 has its middle at 1.925
  // and its top at kHeight.
  const float bodyMid = kBodyBottom + bodyHeight * 0.5f;
  parts.body =
      &AddPart(root, "Body", box, look.body, {0.0f, bodyMid, 0.0f}, {kWidth, bodyHeight, kLength});
  AddPart(root, "Stripe", box, look.stripe, {0.0f, 1.25f, 0.0f},
          {kWidth + 0.02f, 0.28f, kLength + 0.02f});

  SceneObject& windows = AddPivot(root, "Windows", Vec3(0.0f));
  const float windowY = 2.45f;
  AddPart(windows, "Left", box, kGlass, {-kHalfWidth - 0.01f, windowY, -0.4f}, {0.04f, 1.0f, 9.6f});
  // Shorter than the left side to leave room for the front door: both end at z -5.2 behind, but
  // this one stops at 3.4 and the left one at 4.4. The rear door overlaps this strip and shows
  // because it stands further out, at 1.31 against 1.28.
  AddPart(windows, "Right", box, kGlass, {kHalfWidth + 0.01f, windowY, -0.9f}, {0.04f, 1.0f, 8.6f});
  AddPart(windows, "Windscreen", box, kGlass, {0.0f, 2.2f, kHalfLength + 0.01f},
          {kWidth - 0.2f, 1.55f, 0.04f});
  AddPart(windows, "Rear", box, kGlass, {0.0f, 2.55f, -kHalfLength - 0.01f},
          {kWidth - 0.3f, 0.8f, 0.04f});

  SceneObject& lights = AddPivot(root, "Lights", Vec3(0.0f));
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(lights, side < 0.0f ? "HeadLeft" : "HeadRight", box, kHeadlight,
            {side * 0.85f, 0.95f, kHalfLength + 0.02f}, {0.4f, 0.22f, 0.04f}, Vec3(0.0f), true);
    AddPart(lights, side < 0.0f ? "TailLeft" : "TailRight", box, kTailLight,
            {side * 0.95f, 1.0f, -kHalfLength - 0.02f}, {0.25f, 0.35f, 0.04f}, Vec3(0.0f), true);
  }
  SceneObject& bumpers = AddPivot(root, "Bumpers", Vec3(0.0f));
  AddPart(bumpers, "Front", box, kBumper, {0.0f, 0.6f, kHalfLength + 0.06f},
          {kWidth + 0.04f, 0.3f, 0.14f});
  AddPart(bumpers, "Rear", box, kBumper, {0.0f, 0.6f, -kHalfLength - 0.06f},
          {kWidth + 0.04f, 0.3f, 0.14f});

  SceneObject& wheels = AddPivot(root, "Wheels", Vec3(0.0f));
  // The tyre's outer face comes to 1.05 + 0.18 = 1.23, just inside the flank at 1.25, so the body
  // covers the top of the tyre.
  const float wheelX = kHalfWidth - 0.2f;
  const float frontZ = 3.7f;
  const float rearZ = -3.8f;
  // The order in parts.wheels is front left, front right, rear left, rear right. A height of
  // kWheelRadius rests the tyres on the ground.
  AddWheel(wheels, parts.wheels[0], "WheelFrontLeft", {-wheelX, kWheelRadius, frontZ});
  AddWheel(wheels, parts.wheels[1], "WheelFrontRight", {wheelX, kWheelRadius, frontZ});
  AddWheel(wheels, parts.wheels[2], "WheelRearLeft", {-wheelX, kWheelRadius, rearZ});
  AddWheel(wheels, parts.wheels[3], "WheelRearRight", {wheelX, kWheelRadius, rearZ});

  // The door assembly: on the right flank at yaw 0, on the left when turned by 180 degrees.
  parts.doors = &AddPivot(root, "Doors", Vec3(0.0f));
  parts.frontDoor = &AddDoor(*parts.doors, "FrontDoor", kFrontDoorZ);
  parts.rearDoor = &AddDoor(*parts.doors, "RearDoor", kRearDoorZ);

  // The patch reaches 1.1 past each flank and 1.0 past each end.
  root.AddComponent<BlobShadow>(Vec2(kWidth + 2.2f, kLength + 2.0f), 0.6f);
  return parts;
}

void BusModel::SetDoorsOpen(SceneObject& root, float openness) {
  openness = std::clamp(openness, 0.0f, 1.0f);
  for (const char* path : {"Doors/FrontDoor/Panel", "Doors/RearDoor/Panel"}) {
    SceneObject* panel = root.FindChild(path);
    if (panel == nullptr) continue;
    // Out from the flank a little, then back along it.
    panel->GetTransform().LocalPosition({0.03f + 0.12f * std::min(openness * 4.0f, 1.0f),
                                         kDoorHeight * 0.5f, -kDoorWidth * openness});
  }
}

}  // namespace engine
