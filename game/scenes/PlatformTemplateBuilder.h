#pragma once
// The bus platform template from content/platforms/platform.json, laid out in the platform's
// local metres: +Z along the road in the direction the bus drives past, the kerb at x = 0,
// the bay on the road at x < 0 and the stand on the pavement at x > 0, so that the bus's
// right flank (its doors at yaw 0) faces the stand.
//
//   Bay              box trigger over the stopping bay (VehcialPlateFormTrigger)
//   Direction Sensor box trigger along the kerb, where the bus's near side marker passes
//                    (VehicalDirectionSenser)
//   Stand            the bus stand at "Position": its box trigger volumes ("Volumes", in the
//                    stand's space), its capacity, and "Slots/Slot N" (position and yaw)
//   Node Sphere      sphere trigger that finds the road nodes near the platform
//                    (BusStandPathCollider)
//   Stop Indicator   the marker shown in the bay while the platform is a target
//   Bay Outline      a frame round the bay, shown as the bus nears the target (BayOutline)
//   Kerb, Shelter    what the player sees of the platform

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class ContentFile;

class PlatformTemplateBuilder {
 public:
  struct Box {
    engine::Vec3 center{0.0f};
    engine::Vec3 size{1.0f};
  };
  struct Slot {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
  };
  struct Layout {
    Box bay;
    Box directionSensor;
    engine::Vec3 standPosition{0.0f};
    int capacity = 0;
    std::vector<Box> standVolumes;
    std::vector<Slot> slots;
    engine::Vec3 nodeSphereCenter{0.0f};
    float nodeSphereRadius = 1.0f;
    Box stopIndicator;
    engine::Vec4 stopIndicatorColor{0.15f, 0.85f, 0.25f, 0.6f};
    Box kerb;
    engine::Vec4 kerbColor{0.62f, 0.62f, 0.6f, 1.0f};
    Box shelter;
    engine::Vec4 shelterColor{0.2f, 0.35f, 0.55f, 1.0f};
  };

  // Throws ContentError naming the file, the line and the field.
  static Layout Read(const ContentFile& file);
  // The game's platform file.
  static Layout Load();

  // A platform template named `name`, wired: the sensors report to the platform, which owns
  // its stand, its node sphere and its stop indicator.
  static std::unique_ptr<engine::SceneObject> Build(const Layout& layout, std::string name);
};

}  // namespace game
