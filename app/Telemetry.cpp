/*
 * Prints the running game's state as JSON, one object a line. Every update works out the state
 * name and any dialog waiting for a press; a change in either prints at once, otherwise a line
 * waits for the next interval. The line itself is gathered from the director, its current bus, the
 * drawn route and a shared distance value. Parts that may be missing are looked up afresh each
 * time and checked for null, so telemetry can run before a bus exists.
 */
#include "app/Telemetry.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/GameController.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/UIController.h"
#include "game/state/SharedFloat.h"
#include "game/stops/BusManager.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// Drops the height: the result's y is the world's z, here and wherever a flat point is used below.
Vec2 Flat(Vec3 point) { return {point.x, point.z}; }

// Rounded to what a reader needs, so that lines stay short.
double Round(double value, double step) { return std::round(value / step) * step; }

// Two numbers in braces make a JSON array, [x, z].
nlohmann::json Point(Vec2 point) { return {Round(point.x, 0.01), Round(point.y, 0.01)}; }

bool Showing(const engine::Ref<engine::SceneObject>& panel) {
  const engine::SceneObject* object = panel.Get();
  return object != nullptr && object->ActiveInHierarchy();
}

struct RoutePoints {
  Vec2 next;
  Vec2 ahead;
};

// Where the bus is on the route line: the end of the segment nearest to it, and the point
// `aheadMetres` further along from its foot on that segment.
std::optional<RoutePoints> AlongRoute(const std::vector<Vec2>& route, Vec2 bus, float aheadMetres) {
  if (route.size() < 2) return std::nullopt;
  std::size_t nearest = 0;
  Vec2 foot = route[0];
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const Vec2 along = route[i + 1] - route[i];
    const float length2 = glm::dot(along, along);
    // Clamping keeps the foot within the segment; two equal points would divide by zero, so they
    // use the first of them.
    const float t =
        length2 > 0.0f ? glm::clamp(glm::dot(bus - route[i], along) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec2 candidate = route[i] + along * t;
    const float distance = glm::length(bus - candidate);
    // On a tie, as at a corner, the earlier segment wins.
    if (distance < best) {
      best = distance;
      nearest = i;
      foot = candidate;
    }
  }
  // The route's last point stands as the answer when the line ends before the distance is used up.
  RoutePoints points{route[nearest + 1], route.back()};
  float left = aheadMetres;
  Vec2 from = foot;
  for (std::size_t i = nearest + 1; i < route.size(); ++i) {
    const float step = glm::length(route[i] - from);
    // With a positive distance, what is left stays above zero, because a step is taken off only
    // when it is shorter. The division therefore never meets a zero step.
    if (step >= left) {
      points.ahead = from + (route[i] - from) * (left / step);
      break;
    }
    left -= step;
    from = route[i];
  }
  return points;
}

}  // namespace

// A dialog counts as waiting only if its message asks for a button and both the panel and the
// button are active in the scene. The last message's data alone would not show that the panel is
// still up.
std::optional<WaitingDialog> FindWaitingDialog() {
  const game::MessageDialogGamePlay* dialog = game::MessageDialogGamePlay::Instance();
  if (dialog == nullptr) return std::nullopt;
  const game::MessagePanel::MessegeData& message = dialog->LastMessegeData();
  if (!message.isButtonShow) return std::nullopt;
  const game::MessagePanel* panel = dialog->PanelFor(message.messegeType);
  if (panel == nullptr || !panel->Object().ActiveInHierarchy()) return std::nullopt;
  const engine::Button* press = panel->ButtonToInactive();
  if (press == nullptr || !press->Object().ActiveInHierarchy()) return std::nullopt;
  const auto* rect = press->Object().GetComponent<engine::UiRect>();
  if (rect == nullptr) return std::nullopt;
  // Screen pixels from the bottom left into window points from the top left.
  const Vec2 middle = rect->ScreenRect().Center();
  // With a height of 1440 pixels and 2 pixels to the point, a button centred at (600, 300) comes
  // out at (300, 570).
  const float scale = engine::Screen::PixelsPerPoint();
  const auto height = static_cast<float>(engine::Screen::Height());
  return WaitingDialog{message.TitleMessege,
                       Vec2(std::round(middle.x / scale), std::round((height - middle.y) / scale))};
}

// Only a pointer to the stream is kept, so the stream must outlive the scene's telemetry object.
Telemetry& Telemetry::Add(engine::Scene& scene, game::GameController* director,
                          engine::LineRenderer* routeLine, std::ostream& out) {
  auto& telemetry = scene.CreateObject("Telemetry").AddComponent<Telemetry>();
  telemetry.director_ = director;
  telemetry.routeLine_ = routeLine;
  telemetry.out_ = &out;
  return telemetry;
}

std::string Telemetry::State() const {
  const game::GameController* director = director_.Get();
  if (director == nullptr) return "none";
  if (const game::UIController* display = director->_uiController.Get()) {
    // The result panels are checked before the bus, so a finished level is reported as such
    // whether or not a bus is still there.
    if (Showing(display->_levelCompletePanel)) return "complete";
    if (Showing(display->_failedPanel)) return "failed";
  }
  const game::VehicalsInstanceManager* vehicals = director->VechicalInstanceManager();
  if (vehicals == nullptr || vehicals->CurrentVehical() == nullptr) return "none";
  return director->_isOnPlateForm ? "boarding" : "driving";
}

std::string Telemetry::Line(const std::string& state,
                            const std::optional<WaitingDialog>& dialog) const {
  // The library sorts an object's keys, so the order of the assignments below does not show in the
  // text.
  nlohmann::json line;
  line["t"] = Round(GetEngine().GetTime().Now(), 0.001);
  const game::GameController* director = director_.Get();
  const game::VehicalsInstanceManager* vehicals =
      director != nullptr ? director->VechicalInstanceManager() : nullptr;
  game::BusManager* bus = vehicals != nullptr ? vehicals->CurrentVehical() : nullptr;
  // Without a bus these keys are left out altogether, while the time, distance and state are still
  // written.
  if (bus != nullptr) {
    const engine::Transform& body = bus->GetTransform();
    const Vec2 position = Flat(body.Position());
    const Vec3 forward = body.Forward();
    // The angle is measured from +Z towards +X: facing +X gives 90, and facing -X gives -90, which
    // becomes 270.
    double heading = std::atan2(forward.x, forward.z) * 180.0 / M_PI;
    if (heading < 0.0) heading += 360.0;
    line["x"] = Round(position.x, 0.01);
    line["z"] = Round(position.y, 0.01);
    line["heading"] = Round(heading, 0.1);
    const engine::VehicleController* vehicle = bus->PlayerVehical();
    line["speed"] = Round(vehicle != nullptr ? vehicle->ForwardSpeed() : 0.0, 0.01);
    std::optional<RoutePoints> route;
    if (const engine::LineRenderer* drawn = routeLine_.Get()) {
      std::vector<Vec2> points;
      for (const Vec3& point : drawn->Positions()) {
        // A line drawn in local space is brought into world space, where the bus position is.
        const bool world = drawn->UseWorldSpace();
        points.push_back(Flat(world ? point : drawn->GetTransform().TransformPoint(point)));
      }
      route = AlongRoute(points, position, kAheadMetres);
    }
    // With a bus but no usable route both keys are present and null.
    line["next"] = route ? Point(route->next) : nlohmann::json();
    line["ahead"] = route ? Point(route->ahead) : nlohmann::json();
  }
  line["distance"] = Round(game::SharedFloat::Asset("DistanceToTarget").Value(), 0.01);
  line["state"] = state;
  if (dialog) {
    line["dialog"] = dialog->title;
    line["button"] = {dialog->button.x, dialog->button.y};
  }
  return line.dump();
}

void Telemetry::OnUpdate() {
  if (out_ == nullptr) return;
  const double now = GetEngine().GetTime().Now();
  const std::string state = State();
  const std::optional<WaitingDialog> waiting = FindWaitingDialog();
  const std::string dialog = waiting ? waiting->title : std::string();
  const bool changed = state != lastState_ || dialog != lastDialog_;
  // The next time is the first multiple of the interval after now: a line printed at 0.234 is
  // followed by one at 0.3, even if a change caused it. The small tolerance keeps a time that
  // falls a hair short of a multiple from being taken for the interval before it.
  if (!changed && now + 1e-6 < next_) return;
  // Ten lines a game second, on the tenths, however long the frames are.
  next_ = (std::floor(now / kIntervalSeconds + 1e-6) + 1.0) * kIntervalSeconds;
  lastState_ = state;
  lastDialog_ = dialog;
  *out_ << Line(state, waiting) << '\n' << std::flush;
}

}  // namespace app
