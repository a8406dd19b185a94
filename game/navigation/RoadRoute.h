#pragma once
// The route on the road itself: a ribbon of chevrons a hand's breadth above the asphalt,
// along the lanes of the route's road nodes (smoothed through them), pointing the way and
// fading out over the road ahead of the bus. The route line hangs high for the minimap;
// this is what the driver sees from the chase camera. The graph redraws it with the route
// line, from the same path at the same moment; between redraws it fades along as the bus
// drives, and it tells the dashboard how much of the route is left.
//
// Its mesh and lines keep their storage, so redrawing and fading allocate nothing once
// they have grown to the route's size.

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/navigation/RoutePolyline.h"

namespace engine {
class Mesh;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class PathAlgo;

class RoadRoute : public engine::Component {
 public:
  // Above the road nodes (on the ground): 0.05 m over the top of the asphalt and markings.
  static constexpr float kLift = 0.1f;
  static constexpr float kWidth = 2.5f;
  // Chevrons show in full up to kFullLength ahead of the bus, then fade to nothing at
  // kFadeLength ahead.
  static constexpr float kFullLength = 30.0f;
  static constexpr float kFadeLength = 150.0f;
  static constexpr float kChevronSpacing = 5.0f;
  // How far the chevron's arms reach back from its tip, and how thick they are: seen from
  // the chase camera, low over the road, they need to be bold.
  static constexpr float kChevronDepth = 1.8f;
  static constexpr float kChevronThickness = 1.0f;
  // The smoothed centre line has a point at least this often.
  static constexpr float kSampleSpacing = 2.0f;
  // Beyond this many chevrons (2 km of road) the route is not drawn on the road.
  static constexpr std::size_t kMaxChevrons = 400;
  static constexpr std::size_t kChevronVertices = 6;
  static constexpr engine::Vec4 kColor{0.2f, 1.0f, 0.35f, 0.9f};

  // A road route on a child of `parent`, its mesh seen by the cameras of `layer`.
  static RoadRoute& Build(engine::SceneObject& parent, int layer);

  RoadRoute();
  RoadRoute(const RoadRoute& other);
  ~RoadRoute() override;

  // Lays the route out along the path's nodes, from the bus.
  void Draw(const PathAlgo& path, engine::Transform& bus);
  // Takes the route off the road.
  void Clear();
  bool Shown() const { return chevrons_ > 0; }

  // The route's length still to drive: along the road nodes' line, from the bus's
  // projection onto it to the last node (from short of the first node, plus the way to it).
  // 0 without a route.
  float RemainingDistance() const;

  // The line through the path's nodes, on the ground; and the smoothed one on the road.
  const RoutePolyline& NodeLine() const { return nodes_; }
  const RoutePolyline& CentreLine() const { return centre_; }
  std::size_t ChevronCount() const { return chevrons_; }
  // Where chevron i sits along the centre line, and how opaque it is now (0 to 1).
  float ChevronAlong(std::size_t i) const;
  float ChevronOpacity(std::size_t i) const;
  const std::shared_ptr<engine::Mesh>& RibbonMesh() const { return mesh_; }

  // The opacity of a chevron `ahead` metres in front of the bus (behind it: none).
  static float Fade(float ahead);

  void OnUpdate() override;

 private:
  void BuildChevrons();
  void Refade();
  const engine::Transform* Bus() const;

  RoutePolyline nodes_;
  RoutePolyline centre_;
  std::size_t chevrons_ = 0;
  float firstChevron_ = 0.0f;
  float busAlong_ = -1.0f;  // where the fade was last laid, along the centre line
  std::shared_ptr<engine::Mesh> mesh_;
  engine::Ref<engine::SceneObject> bus_;
};

}  // namespace game
