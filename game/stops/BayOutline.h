#pragma once
// A bright frame on the ground round the target platform's bay, shown while the platform is
// the player's destination and the bus is within reach of it, so the driver sees where to
// stop. It goes when the platform stops being the target: once service begins there.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class BusManager;
class BusPlateForm;

class BayOutline : public engine::Component {
 public:
  // Shown while the bus is no farther than this from the frame's centre.
  static constexpr float kShowDistance = 80.0f;
  static constexpr float kBarWidth = 0.3f;
  static constexpr engine::Vec4 kColor{1.0f, 0.88f, 0.1f, 1.0f};

  BayOutline();
  BayOutline(const BayOutline& other);
  ~BayOutline() override;

  // A hidden frame of four bars on the ground round `footprint` (centre and size in the
  // parent's space; the height is the frame's), a child of `parent`.
  static engine::SceneObject& BuildFrame(engine::SceneObject& parent, engine::Vec3 centre,
                                         engine::Vec2 footprint);

  engine::Ref<BusPlateForm> _plateForm;
  engine::Ref<engine::SceneObject> _outline;

  bool Showing() const;
  void OnUpdate() override;

 private:
  // The scene's bus, looked up once the platform is a target.
  BusManager* Bus();

  engine::Ref<BusManager> _bus;
};

}  // namespace game
