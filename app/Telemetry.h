#pragma once
// `--telemetry`: the bus as a line of JSON on stdout ten times a second of game time, and
// whenever the director's state or the dialog on screen changes (the clock stands still
// under some panels). For scripts that drive the real game from outside:
//
//   {"t":12.3,"x":..,"z":..,"heading":..,"speed":..,"next":[x,z],"ahead":[x,z],
//    "distance":..,"state":"driving","dialog":"Instruction","button":[x,y]}
//
// heading: degrees clockwise from +z (the bus's forward), speed: km/h, negative backwards;
// next: the route line's next point ahead of the bus, ahead: the point 15 m further along
// the route from the bus (null without a route); distance: the HUD's distance to the target,
// m; state: "none" (no bus), "driving", "boarding" (served at a platform), "complete",
// "failed"; dialog and button: the title of the dialog waiting for a press, and the middle of
// its button in window points from the top left (absent when none waits).

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Scene;
}  // namespace engine

namespace game {
class GameController;
}

namespace app {

// The gameplay dialog that waits for a press: its title, and the middle of its button in
// window points from the top left (where a mouse clicks it).
struct WaitingDialog {
  std::string title;
  engine::Vec2 button{0.0f};
};
std::optional<WaitingDialog> FindWaitingDialog();

class Telemetry : public engine::Component {
 public:
  static constexpr float kIntervalSeconds = 0.1f;
  // How far along the route "ahead" lies from the bus, m.
  static constexpr float kAheadMetres = 15.0f;

  // Puts one on a "Telemetry" object of a built gameplay scene.
  static Telemetry& Add(engine::Scene& scene, game::GameController* director,
                        engine::LineRenderer* routeLine, std::ostream& out);

  void OnUpdate() override;

 private:
  std::string Line(const std::string& state, const std::optional<WaitingDialog>& dialog) const;
  std::string State() const;

  engine::Ref<game::GameController> director_;
  engine::Ref<engine::LineRenderer> routeLine_;
  std::ostream* out_ = nullptr;
  double next_ = 0.0;
  std::string lastState_;
  std::string lastDialog_;
};

}  // namespace app
