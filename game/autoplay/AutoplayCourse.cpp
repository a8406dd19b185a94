/*
 * Turns a list of points into a line with a speed limit at each point, then tells a driver how far
 * along it is and how fast to go. Planning adds the points, with roundabouts as arcs, and Finish
 * then computes distances and speeds, so it has to run after the last Add. From then on points_,
 * along_ and speed_ share their indices. Track updates the stored progress; PointAt and SpeedAt
 * take a distance along the line and change nothing.
 */
#include "game/autoplay/AutoplayCourse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "game/autoplay/GroundPlane.h"
#include "game/navigation/GraphNode.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Points nearer than this to the one before add nothing to the line.
constexpr float kMinSpacing = 0.5f;
// How far ahead of the last tracked point the next one is looked for.
constexpr float kTrackWindow = 60.0f;

using ground::Flat;

// The change of heading at b in radians, 0 for straight on. The clamp is needed because rounding
// can take the cosine slightly past 1, where acos gives NaN.
float TurnAngle(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 in = b - a;
  const Vec3 out = c - b;
  const float lengths = glm::length(in) * glm::length(out);
  if (lengths <= 0.0f) return 0.0f;
  return std::acos(std::clamp(glm::dot(in, out) / lengths, -1.0f, 1.0f));
}

}  // namespace

AutoplayCourse AutoplayCourse::Plan(Vec3 from, const std::vector<const GraphNode*>& path, Vec3 stop,
                                    const Limits& limits) {
  AutoplayCourse course;
  course.Replan(from, path, stop, limits);
  return course;
}

AutoplayCourse AutoplayCourse::Through(const std::vector<Vec3>& points, const Limits& limits) {
  AutoplayCourse course;
  for (const Vec3& point : points) course.Add(point);
  course.Finish(limits);
  return course;
}

void AutoplayCourse::Replan(Vec3 from, const std::vector<const GraphNode*>& path, Vec3 stop,
                            const Limits& limits) {
  points_.clear();
  Add(from);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const GraphNode* node = path[i];
    if (node == nullptr) continue;
    const Vec3 at = node->GetTransform().Position();
    // A ring needs a neighbour on both sides to know where to enter and leave; a roundabout
    // without them is added as its centre point.
    const bool ring = node->nodeType == NodeType::Roundabout && i > 0 && i + 1 < path.size() &&
                      path[i - 1] != nullptr && path[i + 1] != nullptr;
    if (ring) {
      AddRing(at, path[i - 1]->GetTransform().Position(), path[i + 1]->GetTransform().Position(),
              limits);
    } else {
      Add(at);
    }
  }
  Add(stop);
  Finish(limits);
}

void AutoplayCourse::Retrace(std::initializer_list<Vec3> points, const Limits& limits) {
  points_.clear();
  for (const Vec3& point : points) Add(point);
  Finish(limits);
}

void AutoplayCourse::Add(Vec3 point) {
  point = Flat(point);
  // The earlier of two close points wins, so a stop within kMinSpacing of the last point is left
  // out and the line ends at that point.
  if (!points_.empty() && glm::length(point - points_.back()) < kMinSpacing) return;
  points_.push_back(point);
}

void AutoplayCourse::AddRing(Vec3 centre, Vec3 entry, Vec3 exit, const Limits& limits) {
  centre = Flat(centre);
  const float in = std::atan2(entry.z - centre.z, entry.x - centre.x);
  const float out = std::atan2(exit.z - centre.z, exit.x - centre.x);
  // Round the ring the way traffic keeping right goes: the angle grows, the island on the left.
  float sweep = std::fmod(out - in + 2.0f * kTwoPi, kTwoPi);
  // Entry and exit in nearly the same direction mean a full turn round the ring, not none.
  if (sweep < 0.05f) sweep += kTwoPi;
  const float first = in + limits.ringEntry;
  const float span = std::max(0.0f, sweep - 2.0f * limits.ringEntry);
  // Rounded up, so no step is wider than ringStep: a span of 1.0 with a step of 0.3 gives 4 steps
  // of 0.25.
  const int steps = std::max(1, static_cast<int>(std::ceil(span / limits.ringStep)));
  for (int k = 0; k <= steps; ++k) {
    const float angle = first + span * static_cast<float>(k) / static_cast<float>(steps);
    Add(centre + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * limits.ringRadius);
  }
}

void AutoplayCourse::Finish(const Limits& limits) {
  const std::size_t count = points_.size();
  along_.assign(count, 0.0f);
  speed_.assign(count, limits.cruise);
  for (std::size_t i = 1; i < count; ++i)
    along_[i] = along_[i - 1] + glm::length(points_[i] - points_[i - 1]);
  // A bend's speed from its curvature: the turn at a point over the road either side of it.
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const float angle = TurnAngle(points_[i - 1], points_[i], points_[i + 1]);
    const float reach = 0.5f * (along_[i + 1] - along_[i - 1]);
    if (angle <= 1e-4f || reach <= 0.0f) continue;
    // A turn of 0.5 over a reach of 10 gives a radius of 20; with lateralAccel 5 the limit is
    // sqrt(100) = 10.
    const float radius = reach / angle;
    speed_[i] = std::min(limits.cruise, std::sqrt(limits.lateralAccel * radius));
  }
  if (count > 0) speed_.back() = 0.0f;
  // Brake in time for every slower point ahead.
  for (std::size_t i = count; i-- > 1;) {
    const float reachable =
        std::sqrt(speed_[i] * speed_[i] + 2.0f * limits.braking * (along_[i] - along_[i - 1]));
    speed_[i - 1] = std::min(speed_[i - 1], reachable);
  }
  braking_ = limits.braking;
  progress_ = 0.0f;
  segment_ = 0;
}

std::size_t AutoplayCourse::SegmentAt(float distance) const {
  if (points_.size() < 2) return 0;
  const auto it = std::upper_bound(along_.begin(), along_.end(), distance);
  const std::size_t after = static_cast<std::size_t>(it - along_.begin());
  // The upper bound keeps i + 1 valid for the callers: with points at 0, 10 and 25, distance 10
  // gives segment 1 and so does 30.
  return std::clamp<std::size_t>(after == 0 ? 0 : after - 1, 0, points_.size() - 2);
}

float AutoplayCourse::Track(Vec3 at) {
  if (Empty()) return 0.0f;
  at = Flat(at);
  float best = std::numeric_limits<float>::max();
  std::size_t bestSegment = segment_;
  float bestAlong = progress_;
  const std::size_t from = segment_ > 0 ? segment_ - 1 : 0;
  for (std::size_t i = from; i + 1 < points_.size(); ++i) {
    // The window keeps a later stretch that passes close by from being taken for the present one.
    if (along_[i] > progress_ + kTrackWindow) break;
    const Vec3 a = points_[i];
    const Vec3 ab = points_[i + 1] - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(glm::dot(at - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const float distance = glm::length(at - (a + ab * t));
    if (distance < best) {
      best = distance;
      bestSegment = i;
      bestAlong = along_[i] + t * std::sqrt(lengthSquared);
    }
  }
  segment_ = bestSegment;
  progress_ = bestAlong;
  offset_ = best;
  return progress_;
}

Vec3 AutoplayCourse::PointAt(float distance) const {
  if (points_.empty()) return Vec3(0.0f);
  if (points_.size() == 1) return points_.front();
  const std::size_t i = SegmentAt(distance);
  const Vec3 a = points_[i];
  const Vec3 b = points_[i + 1];
  const float length = along_[i + 1] - along_[i];
  if (length <= 0.0f) return b;
  // Past the end the line runs straight on, so a driver aiming beyond it keeps straight.
  return a + (b - a) * ((distance - along_[i]) / length);
}

float AutoplayCourse::SpeedAt(float distance) const {
  if (points_.size() < 2) return 0.0f;
  if (distance >= Length()) return 0.0f;
  const std::size_t i = SegmentAt(distance);
  const float toNext = std::max(0.0f, along_[i + 1] - distance);
  // The fastest speed from which braking still meets the next point's limit: with 6 there, braking
  // 4 and 8 to go, sqrt(36 + 64) = 10. The faster end of the segment caps it.
  const float braking = std::sqrt(speed_[i + 1] * speed_[i + 1] + 2.0f * braking_ * toNext);
  return std::min(braking, std::max(speed_[i], speed_[i + 1]));
}

}  // namespace game
