#pragma once
// The line the autoplay driver follows to a platform: from the bus along the road nodes of a
// path, round each roundabout's ring with the island on the left, and into the stopping point
// in the bay, with the highest speed allowed at each point (slower in bends, braking early
// enough to stand still at the end).

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class GraphNode;

class AutoplayCourse {
 public:
  struct Limits {
    float cruise = 16.0f;       // m/s on a straight road
    float lateralAccel = 2.2f;  // m/s², what the bus takes in a bend without sliding
    float braking = 2.4f;       // m/s², how hard the plan brakes ahead of bends and the stop
    float ringRadius = 11.0f;   // m, the line round a roundabout's island
    float ringStep = 0.3f;      // rad between points on the ring
    float ringEntry = 0.35f;    // rad the ring line starts after the entry and ends before the exit
  };

  AutoplayCourse() = default;
  // From `from` through the path's nodes to `stop`, where the speed is 0. A roundabout node
  // between two others becomes points on its ring; one at either end is passed through.
  static AutoplayCourse Plan(engine::Vec3 from, const std::vector<const GraphNode*>& path,
                             engine::Vec3 stop, const Limits& limits);
  // Straight through the given points (the speed 0 at the last).
  static AutoplayCourse Through(const std::vector<engine::Vec3>& points, const Limits& limits);
  // Plan and Through made into this course, reusing its storage.
  void Replan(engine::Vec3 from, const std::vector<const GraphNode*>& path, engine::Vec3 stop,
              const Limits& limits);
  void Retrace(std::initializer_list<engine::Vec3> points, const Limits& limits);

  bool Empty() const { return points_.size() < 2; }
  const std::vector<engine::Vec3>& Points() const { return points_; }
  float Length() const { return along_.empty() ? 0.0f : along_.back(); }

  // Follows a driver along: the distance along the course of the nearest point to `at`,
  // searched from the last one found onwards (a course may cross itself, at a roundabout).
  float Track(engine::Vec3 at);
  float Progress() const { return progress_; }
  // The point `distance` further along than the tracked one (the end beyond the end).
  engine::Vec3 PointAt(float distance) const;
  // The highest speed allowed at a distance along the course, m/s.
  float SpeedAt(float distance) const;
  // How far the last tracked position lay beside the course, m.
  float Offset() const { return offset_; }

 private:
  void Add(engine::Vec3 point);
  void AddRing(engine::Vec3 centre, engine::Vec3 entry, engine::Vec3 exit, const Limits& limits);
  void Finish(const Limits& limits);
  std::size_t SegmentAt(float distance) const;

  std::vector<engine::Vec3> points_;
  std::vector<float> along_;  // distance along the course at each point
  std::vector<float> speed_;  // the highest speed at each point
  float braking_ = 2.4f;
  float progress_ = 0.0f;
  std::size_t segment_ = 0;
  float offset_ = 0.0f;
};

}  // namespace game
