/*
 * Keeps points beside a running total of the distance between them, so a place on the line can be
 * named by one number, its distance from the start. Appending and clearing change both lists
 * together, and the queries index them as a pair. Projection turns a position into such a
 * distance, and the remaining length follows from it; the point lookup goes the other way.
 * Smoothing reads one line's points and refills another through the same append.
 */
#include "game/navigation/RoutePolyline.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Vec3;

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The knot step of the centripetal curve: the root of the chord's length.
float Knot(Vec3 a, Vec3 b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); }

// Not clamped: outside ta to tb it carries on along the straight line through a and b, which the
// curve's first and third blends depend on.
Vec3 Blend(Vec3 a, Vec3 b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// The point at t (t1 <= t <= t2) of the centripetal Catmull-Rom segment from p1 to p2.
Vec3 CurvePoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t0 = 0.0f;
  const float t1 = t0 + Knot(p0, p1);
  const float t2 = t1 + Knot(p1, p2);
  const float t3 = t2 + Knot(p2, p3);
  // Here t is the fraction of the way from p1 (0) to p2 (1), turned into a knot value.
  const float at = t1 + (t2 - t1) * t;
  const Vec3 a1 = Blend(p0, p1, t0, t1, at);
  const Vec3 a2 = Blend(p1, p2, t1, t2, at);
  const Vec3 a3 = Blend(p2, p3, t2, t3, at);
  const Vec3 b1 = Blend(a1, a2, t0, t2, at);
  const Vec3 b2 = Blend(a2, a3, t1, t3, at);
  return Blend(b1, b2, t1, t2, at);
}

}  // namespace

void RoutePolyline::Reserve(std::size_t points) {
  points_.reserve(points);
  along_.reserve(points);
}

void RoutePolyline::Clear() {
  points_.clear();
  along_.clear();
}

void RoutePolyline::Add(Vec3 point) {
  if (points_.empty()) {
    points_.push_back(point);
    along_.push_back(0.0f);
    return;
  }
  const float step = glm::length(point - points_.back());
  if (step < 1e-4f) return;
  points_.push_back(point);
  along_.push_back(along_.back() + step);
}

float RoutePolyline::Project(Vec3 position) const {
  if (points_.size() < 2) return 0.0f;
  float best = 0.0f;
  float bestGap = Flat(position - points_.front());
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vec3 a = points_[i];
    const Vec3 ab = points_[i + 1] - a;
    const float flat2 = ab.x * ab.x + ab.z * ab.z;
    const Vec3 ap = position - a;
    const float t =
        flat2 > 1e-8f ? std::clamp((ap.x * ab.x + ap.z * ab.z) / flat2, 0.0f, 1.0f) : 0.0f;
    const float gap = Flat(ap - ab * t);
    // Strictly nearer, so where a route passes the same spot twice the earlier stretch is kept.
    if (gap < bestGap) {
      bestGap = gap;
      best = along_[i] + (along_[i + 1] - along_[i]) * t;
    }
  }
  return best;
}

float RoutePolyline::Remaining(Vec3 position) const {
  if (points_.empty()) return 0.0f;
  if (points_.size() == 1) return Flat(position - points_.front());
  const float along = Project(position);
  if (along > 0.0f) return Length() - along;
  const Vec3 lead = points_[1] - points_[0];
  const float lead2 = lead.x * lead.x + lead.z * lead.z;
  const Vec3 from = position - points_[0];
  // How far the position lies behind the first point, measured along the first segment: with that
  // segment along +Z and the bus 3 m behind it on a 10 m line, 13 m remain. Sideways offset adds
  // nothing.
  const float shortBy =
      lead2 > 1e-8f ? -(from.x * lead.x + from.z * lead.z) / std::sqrt(lead2) : 0.0f;
  return Length() + std::max(0.0f, shortBy);
}

Vec3 RoutePolyline::PointAt(float along, Vec3* direction) const {
  if (points_.empty()) return Vec3(0.0f);
  if (points_.size() == 1) {
    if (direction != nullptr) *direction = Vec3(0.0f, 0.0f, 1.0f);
    return points_.front();
  }
  along = std::clamp(along, 0.0f, Length());
  // The segment holding `along`: the last whose start is not beyond it.
  const auto after = std::upper_bound(along_.begin() + 1, along_.end() - 1, along);
  // With distances 0, 4, 10, asking for 4 gives segment 1, and so does 10: the last entry is left
  // out of the search so that i + 1 stays a valid point.
  const std::size_t i = static_cast<std::size_t>(after - along_.begin()) - 1;
  const Vec3 ab = points_[i + 1] - points_[i];
  const float span = along_[i + 1] - along_[i];
  if (direction != nullptr) *direction = ab / span;
  return points_[i] + ab * ((along - along_[i]) / span);
}

void RoutePolyline::Smooth(const RoutePolyline& corners, float spacing, RoutePolyline& into) {
  // Emptied before the corners are read, so `into` must be a different line from `corners`.
  into.Clear();
  const std::vector<Vec3>& p = corners.points_;
  if (p.size() < 3) {
    for (const Vec3& point : p) into.Add(point);
    return;
  }
  const std::size_t last = p.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    // The ends are mirrored, so the curve starts and ends along its first and last segments.
    const Vec3 p0 = i > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
    const Vec3 p3 = i + 2 <= last ? p[i + 2] : p[last] * 2.0f - p[last - 1];
    const float chord = glm::length(p[i + 1] - p[i]);
    // A 5 m chord at 2 m spacing gives 3 steps, at t = 0, 1/3 and 2/3. The segment's end is left
    // to the next segment, or to the final Add.
    const int steps = std::max(1, static_cast<int>(std::ceil(chord / spacing)));
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      into.Add(CurvePoint(p0, p[i], p[i + 1], p3, t));
    }
  }
  into.Add(p[last]);
}

}  // namespace game
