#pragma once
// A route as a line of points with the distance run at each, for finding how far along it a
// position lies and how much is left. Its storage is kept when it is refilled, so a route
// redrawn while the bus drives allocates nothing once it has grown to the route's size.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class RoutePolyline {
 public:
  void Reserve(std::size_t points);
  void Clear();
  // Appends a point; one on top of the last point is left out.
  void Add(engine::Vec3 point);

  bool Empty() const { return points_.empty(); }
  std::size_t Size() const { return points_.size(); }
  const std::vector<engine::Vec3>& Points() const { return points_; }
  // The distance run from the first point to point i.
  float AlongAt(std::size_t i) const { return along_[i]; }
  float Length() const { return along_.empty() ? 0.0f : along_.back(); }

  // How far along the line lies the point of it nearest to `position`, both seen from
  // above (the bus rides over the road's points); the first nearest segment wins.
  float Project(engine::Vec3 position) const;
  // What is left of the line from `position`: beyond its projection, and from short of the
  // start the way still to go to it (a line of one point: the distance to that point).
  float Remaining(engine::Vec3 position) const;
  // The point `along` the line, held to its ends; with the direction of travel there.
  engine::Vec3 PointAt(float along, engine::Vec3* direction = nullptr) const;

  // A smooth curve through the points of `corners` (centripetal Catmull-Rom, so it neither
  // loops nor overshoots at short segments), a point about every `spacing`, into `into`.
  static void Smooth(const RoutePolyline& corners, float spacing, RoutePolyline& into);

 private:
  std::vector<engine::Vec3> points_;
  std::vector<float> along_;
};

}  // namespace game
