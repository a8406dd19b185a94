/*
 * Builds a whole city map in memory from one seed: a jittered grid of 5 by 5 junctions, the 40
 * streets between them, and all that stands along and between the streets. The Builder works in
 * fixed steps, and later ones read what earlier ones laid, such as the lanes for platforms and the
 * roads for buildings. All steps draw from one random stream, so a draw added, dropped or moved
 * changes everything drawn after it. Lanes and roundabouts refer to nodes by index, and positions
 * lie on the plane y = 0.
 */
#include "app/author/CityGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace game::author {
namespace {

using engine::Vec3;
using engine::Vec4;

// The map reaches from -750 to 750 on x and z.
constexpr float kHalfSize = 750.0f;
constexpr int kLines = 5;            // streets each way
constexpr float kSpacing = 300.0f;   // between parallel streets
constexpr float kLaneOffset = 1.8f;  // a lane's centre from its road's centre line
constexpr float kRoadWidth = 7.2f;
constexpr float kKerb = kRoadWidth / 2.0f;
constexpr float kPavement = 4.0f;
constexpr float kLaneEnd = 24.0f;  // lane ends from the junction: well within a roundabout's reach
constexpr float kNodeStep =
    20.0f;  // at most between lane points, so a platform always has one near
constexpr float kRoundabout = 16.0f;
constexpr float kIsland = 6.0f;
constexpr float kFrontage = 12.0f;  // building fronts from their street's centre line
// 3.6 + 4 + 1.5 = 9.1 m from a road's centre line. It has to stay below kFrontage, or no building
// would fit at its first place along a straight street.
constexpr float kClearance = kKerb + kPavement + 1.5f;
constexpr std::size_t kMinimumPlatforms = 20;

// Our own draws on a fixed engine, so that a seed gives the same city everywhere.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}
  // The top 24 bits of a draw fit a float exactly, so the result runs from 0 up to but not
  // including 1. The standard fixes the output of mt19937 but not that of its distributions, hence
  // the arithmetic by hand.
  float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
  float Range(float from, float to) { return from + (to - from) * Unit(); }
  // Gives 0 to count - 1: a Unit of 0.7 with count 3 is 2.1, so 2. The cap keeps the result a
  // valid index, and count has to be at least 1.
  int Pick(int count) {
    return std::min(count - 1, static_cast<int>(Unit() * static_cast<float>(count)));
  }
  // Takes a draw whatever p is; 0 never comes true and 1 always does.
  bool Chance(float p) { return Unit() < p; }

 private:
  std::mt19937 engine_;
};

// For a flat direction, of the same length: +z gives +x, and +x gives -z.
Vec3 RightOf(Vec3 direction) { return {direction.z, 0.0f, -direction.x}; }

// Degrees clockwise from +z, from 0 up to 360: +x is 90, and -x comes out of atan2 as -90 and
// becomes 270.
float YawOf(Vec3 direction) {
  float yaw = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

// A street between two junctions: straight from lane end to lane end, or bulging sideways.
struct Segment {
  Vec3 junctionFrom{0.0f};
  Vec3 junctionTo{0.0f};
  // How far the middle bulges, in metres, positive to the right of the way from junctionFrom to
  // junctionTo. Exactly 0 means straight, and later steps test for just that.
  float bend = 0.0f;
  // Indices into the map's lanes, -1 until LayLanesAndRoads has run.
  int forwardLane = -1;
  int backLane = -1;

  Vec3 Direction() const { return glm::normalize(junctionTo - junctionFrom); }
  Vec3 Start() const { return junctionFrom + Direction() * kLaneEnd; }
  Vec3 End() const { return junctionTo - Direction() * kLaneEnd; }
  // t runs from 0 at one lane end to 1 at the other. The sine is 0 at both, so a bend leaves the
  // ends in place: with bend 20 the street is 10 m aside at t = 1/6 and 20 m at 0.5.
  Vec3 Point(float t) const {
    const float side = bend * std::sin(std::numbers::pi_v<float> * t);
    return Start() + (End() - Start()) * t + RightOf(Direction()) * side;
  }
  // The derivative of Point, divided by the length. With bend 20 over 252 m the slope at t = 0 is
  // about 0.25, some 14 degrees to the right, and at the middle it is 0.
  Vec3 Tangent(float t) const {
    const float length = glm::length(End() - Start());
    const float slope =
        bend * std::numbers::pi_v<float> * std::cos(std::numbers::pi_v<float> * t) / length;
    return glm::normalize(Direction() + RightOf(Direction()) * slope);
  }
  // Measured along the straight line between the ends: 252 m gives 12.6, so 13 steps and 14
  // points.
  int Steps() const {
    return static_cast<int>(std::ceil(glm::length(End() - Start()) / kNodeStep));
  }
};

// Measured on the ground, heights ignored. The clamp keeps the nearest point between a and b, and
// the floor under the division lets a piece of no length count as the point a.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab{b.x - a.x, 0.0f, b.z - a.z};
  const Vec3 ap{p.x - a.x, 0.0f, p.z - a.z};
  const float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(ap - ab * t);
}

struct Rect {
  float minX, minZ, maxX, maxZ;
  // Boxes closer than margin on both axes count as overlapping. With 1.5 a gap of 1 m on x is too
  // small if they also meet on z, and a gap of exactly 1.5 is enough.
  bool Overlaps(const Rect& other, float margin) const {
    return minX < other.maxX + margin && other.minX < maxX + margin && minZ < other.maxZ + margin &&
           other.minZ < maxZ + margin;
  }
};

class Builder {
 public:
  explicit Builder(std::uint32_t seed) : draw_(seed) { map_.seed = seed; }

  // The order matters: platforms need lane indices, furniture keeps away from platforms, and
  // blocks test against roads and roundabouts. It works once for each Builder, as the map is moved
  // out at the end.
  CityMap Build() {
    map_.size = {2.0f * kHalfSize, 2.0f * kHalfSize};
    LayJunctions();
    LaySegments();
    LayLanesAndRoads();
    LayRoundabouts();
    LayPlatforms();
    LayStreetFurniture();
    LayBlocks();
    LayStartPoints();
    // A member is not moved by a plain return, which would copy the whole map.
    return std::move(map_);
  }

 private:
  Vec3 Junction(int i, int j) const {
    return {xs_[static_cast<std::size_t>(i)], 0.0f, zs_[static_cast<std::size_t>(j)]};
  }

  void LayJunctions() {
    for (int i = 0; i < kLines; ++i) {
      // Gives -600, -300, 0, 300 and 600. Each is then shifted by up to 15 m, so neighbours stay
      // 270 to 330 m apart and in ascending order, as LayBlocks needs.
      const float line = -kSpacing * (kLines - 1) / 2.0f + kSpacing * static_cast<float>(i);
      xs_[static_cast<std::size_t>(i)] = line + draw_.Range(-15.0f, 15.0f);
      zs_[static_cast<std::size_t>(i)] = line + draw_.Range(-15.0f, 15.0f);
    }
  }

  // 20 streets towards +x, then 20 towards +z. A street takes its x or z from one shared line, so
  // before bending it runs exactly along an axis.
  void LaySegments() {
    for (int j = 0; j < kLines; ++j) {
      for (int i = 0; i + 1 < kLines; ++i)
        segments_.push_back({Junction(i, j), Junction(i + 1, j)});
    }
    for (int i = 0; i < kLines; ++i) {
      for (int j = 0; j + 1 < kLines; ++j)
        segments_.push_back({Junction(i, j), Junction(i, j + 1)});
    }
    // A handful of streets bend; the rest stay straight for the platforms.
    const int bends = 9 + draw_.Pick(5);
    // 9 to 13 draws. One street can be drawn twice, and its later bend then replaces the earlier,
    // so fewer may bend.
    for (int b = 0; b < bends; ++b) {
      Segment& segment =
          segments_[static_cast<std::size_t>(draw_.Pick(static_cast<int>(segments_.size())))];
      segment.bend = (draw_.Chance(0.5f) ? 1.0f : -1.0f) * draw_.Range(12.0f, 28.0f);
    }
  }

  // Returns the node's index, which lanes and roundabouts keep. Nodes may therefore only be
  // appended, not removed or reordered.
  int AddNode(std::string name, CityMap::NodeKind type, Vec3 position) {
    map_.nodes.push_back({std::move(name), type, position, -1, -1, false, false, {}});
    return static_cast<int>(map_.nodes.size()) - 1;
  }

  void LayLanesAndRoads() {
    for (Segment& segment : segments_) {
      const int steps = segment.Steps();
      CityMap::Lane forward{fmt::format("Path-{}", map_.lanes.size() + 1), {}};
      // Steps + 1 points, so that both lane ends get a node.
      for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // Offset across the local tangent rather than the street's overall direction, which keeps
        // the lane 1.8 m from the centre line in a bend too.
        const Vec3 at = segment.Point(t) + RightOf(segment.Tangent(t)) * kLaneOffset;
        forward.nodes.push_back(AddNode(std::to_string(k + 1), CityMap::NodeKind::LanePoint, at));
      }
      // Read before the push, when the size is still the index the new lane will get.
      segment.forwardLane = static_cast<int>(map_.lanes.size());
      map_.lanes.push_back(std::move(forward));

      CityMap::Lane back{fmt::format("Path-{}", map_.lanes.size() + 1), {}};
      // Walks the street from its far end, so this lane's nodes are also in driving order. The
      // minus sign puts it on the right for its own direction. With 13 steps, k = 13 is named "1"
      // and k = 0 is named "14".
      for (int k = steps; k >= 0; --k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vec3 at = segment.Point(t) - RightOf(segment.Tangent(t)) * kLaneOffset;
        back.nodes.push_back(
            AddNode(std::to_string(steps - k + 1), CityMap::NodeKind::LanePoint, at));
      }
      segment.backLane = static_cast<int>(map_.lanes.size());
      map_.lanes.push_back(std::move(back));

      // The surface runs on into both roundabouts' rings.
      CityMap::Road road;
      road.width = kRoadWidth;
      // Starts 13 m from the junction, inside the ring's radius of 16, while the lanes begin at
      // 24.
      road.centre.push_back(segment.junctionFrom + segment.Direction() * (kRoundabout - 3.0f));
      for (int k = 0; k <= steps; ++k)
        road.centre.push_back(segment.Point(static_cast<float>(k) / static_cast<float>(steps)));
      road.centre.push_back(segment.junctionTo - segment.Direction() * (kRoundabout - 3.0f));
      map_.roads.push_back(std::move(road));
    }
  }

  // Runs after the lanes, so the roundabouts' nodes follow all lane points in the node list.
  void LayRoundabouts() {
    for (int j = 0; j < kLines; ++j) {
      for (int i = 0; i < kLines; ++i) {
        const std::string name = fmt::format("Roundabout {}", map_.roundabouts.size() + 1);
        const int node = AddNode(name, CityMap::NodeKind::Roundabout, Junction(i, j));
        map_.roundabouts.push_back({name, node, kRoundabout, kIsland});
      }
    }
  }

  // A right platform stands on the forward lane's kerb, a left one on the back lane's, and each
  // faces the way its lane drives. On a street towards +x the yaws are 90 and 270. The name stays
  // empty until LayPlatforms numbers them.
  void AddPlatform(const Segment& segment, float t, CityMap::Side side) {
    const Vec3 along = segment.Tangent(t);
    const bool right = side == CityMap::Side::Right;
    CityMap::Platform platform;
    platform.position = segment.Point(t) + RightOf(along) * (right ? kKerb : -kKerb);
    platform.yaw = YawOf(right ? along : -along);
    platform.side = side;
    platform.lane = right ? segment.forwardLane : segment.backLane;
    map_.platforms.push_back(platform);
  }

  void LayPlatforms() {
    for (std::size_t s = 0; s < segments_.size(); ++s) {
      const Segment& segment = segments_[s];
      if (segment.bend != 0.0f) continue;
      // The first straight street gets a pair without a draw; each later one gets right, left or a
      // pair with equal chance.
      const int pattern = map_.platforms.empty() ? 2 : draw_.Pick(3);
      if (pattern == 0) AddPlatform(segment, 0.5f, CityMap::Side::Right);
      if (pattern == 1) AddPlatform(segment, 0.5f, CityMap::Side::Left);
      if (pattern == 2) {
        // The back lane starts at the street's far end, so 0.3 and 0.7 are both 30% along their
        // own lane, and the two stops do not face each other.
        AddPlatform(segment, 0.3f, CityMap::Side::Right);
        AddPlatform(segment, 0.7f, CityMap::Side::Left);
      }
    }
    // Few straight streets: the rest get a stop on each kerb too.
    for (std::size_t s = 0; s < segments_.size() && map_.platforms.size() < kMinimumPlatforms;
         ++s) {
      if (segments_[s].bend != 0.0f) continue;
      AddPlatform(segments_[s], 0.15f, CityMap::Side::Right);
      AddPlatform(segments_[s], 0.85f, CityMap::Side::Left);
    }
    // Numbered along a tour from the middle of town, so that neighbouring numbers are near.
    std::vector<CityMap::Platform> ordered;
    // A working copy that shrinks as the tour goes on, each time to the platform nearest the last
    // one. On a tie the earlier platform in the list wins.
    std::vector<CityMap::Platform> left = map_.platforms;
    Vec3 from{0.0f};
    while (!left.empty()) {
      auto nearest = std::min_element(left.begin(), left.end(), [&](const auto& a, const auto& b) {
        return engine::Distance(a.position, from) < engine::Distance(b.position, from);
      });
      // The position and the platform are copied out first, because the erase invalidates the
      // iterator.
      from = nearest->position;
      ordered.push_back(*nearest);
      left.erase(nearest);
    }
    for (std::size_t i = 0; i < ordered.size(); ++i)
      ordered[i].name = fmt::format("Platform {}", i + 1);
    // Replaces the list in its new order, so an index into the platforms taken before this would
    // point at another one.
    map_.platforms = std::move(ordered);
  }

  bool NearPlatform(Vec3 point, float reach) const {
    for (const auto& platform : map_.platforms) {
      if (engine::Distance(point, platform.position) < reach) return true;
    }
    return false;
  }

  void LayStreetFurniture() {
    const Vec4 lampColor{0.22f, 0.23f, 0.25f, 1.0f};
    const Vec4 binColor{0.15f, 0.32f, 0.18f, 1.0f};
    for (const Segment& segment : segments_) {
      const float length = glm::length(segment.End() - segment.Start());
      // Spots at 10, 30, 50 m and so on, none within the last 5 m.
      for (float s = 10.0f; s < length - 5.0f; s += 20.0f) {
        const float t = s / length;
        const Vec3 centre = segment.Point(t);
        const Vec3 right = RightOf(segment.Tangent(t));
        // Whole twenties of s: 10 gives 0 and a lamp, 30 gives 1 and perhaps a tree, 50 a lamp
        // again.
        const bool lampHere = static_cast<int>(s / 20.0f) % 2 == 0;
        for (float side : {1.0f, -1.0f}) {
          if (lampHere) {
            const Vec3 lamp = centre + right * (side * (kKerb + 0.6f));
            if (!NearPlatform(lamp, 12.0f)) {
              map_.props.push_back(
                  {CityMap::Shape::Cylinder, lamp, {0.3f, 6.5f, 0.3f}, 0.0f, lampColor});
            }
          } else if (draw_.Chance(0.8f)) {
            // 6.6 m from the centre line, 1 m inside the pavement's outer edge; the lamps stand at
            // 4.2 m, just behind the kerb.
            const Vec3 place = centre + right * (side * (kKerb + kPavement - 1.0f));
            if (!NearPlatform(place, 14.0f)) AddTree(place);
          }
        }
      }
    }
    // A bin beside every platform, past the end of its shelter.
    for (const auto& platform : map_.platforms) {
      // YawOf turned back into a direction: 90 degrees gives +x. It is the way the lane drives, so
      // RightOf it points away from the road on either side.
      const float yaw = platform.yaw * std::numbers::pi_v<float> / 180.0f;
      const Vec3 along{std::sin(yaw), 0.0f, std::cos(yaw)};
      const Vec3 bin = platform.position + RightOf(along) * 1.2f + along * 6.0f;
      map_.props.push_back({CityMap::Shape::Cylinder, bin, {0.6f, 1.0f, 0.6f}, 0.0f, binColor});
    }
  }

  // Plants without a test of its own, so the callers check the place first. Each tree takes five
  // draws, in order because braces are evaluated from left to right.
  void AddTree(Vec3 at) {
    const Vec4 green{draw_.Range(0.12f, 0.3f), draw_.Range(0.38f, 0.6f), draw_.Range(0.12f, 0.25f),
                     1.0f};
    map_.trees.push_back({at, draw_.Range(5.5f, 10.0f), draw_.Range(1.8f, 3.2f), green});
  }

  // True if the rectangle keeps the clearance from all road pieces and roundabouts. Against roads
  // it tests a grid of points over the rectangle, against roundabouts the exact distance.
  bool ClearOfRoads(const Rect& rect, float clearance) const {
    for (const auto& road : map_.roads) {
      for (std::size_t k = 0; k + 1 < road.centre.size(); ++k) {
        const Vec3 a = road.centre[k];
        const Vec3 b = road.centre[k + 1];
        // Quick reject: the piece's box, grown by the clearance, misses the rectangle.
        if (std::max(a.x, b.x) + clearance < rect.minX ||
            std::min(a.x, b.x) - clearance > rect.maxX ||
            std::max(a.z, b.z) + clearance < rect.minZ ||
            std::min(a.z, b.z) - clearance > rect.maxZ) {
          continue;
        }
        // Samples at sixths of each side, at least 0.5 m apart: a 12 m side is tested every 2 m.
        // The extra 0.01 keeps rounding from losing the far edge.
        for (float x = rect.minX; x <= rect.maxX + 0.01f;
             x += std::max((rect.maxX - rect.minX) / 6.0f, 0.5f)) {
          for (float z = rect.minZ; z <= rect.maxZ + 0.01f;
               z += std::max((rect.maxZ - rect.minZ) / 6.0f, 0.5f)) {
            if (DistanceToSegment({x, 0.0f, z}, a, b) < clearance) return false;
          }
        }
      }
    }
    for (const auto& roundabout : map_.roundabouts) {
      const Vec3 c = map_.nodes[static_cast<std::size_t>(roundabout.node)].position;
      // The gap on each axis, 0 where the centre lies within the box's span. A box whose nearest
      // corner is 20 and 15 m off is 25 m away, just under 16 + 9.1, and is refused.
      const float dx = std::max({rect.minX - c.x, 0.0f, c.x - rect.maxX});
      const float dz = std::max({rect.minZ - c.z, 0.0f, c.z - rect.maxZ});
      if (std::sqrt(dx * dx + dz * dz) < roundabout.radius + clearance) return false;
    }
    return true;
  }

  // The cheap tests come first and the walk over the roads last. Only buildings are in taken_, so
  // trees, platforms and props do not block a place.
  bool Free(const Rect& rect) const {
    if (rect.minX < -kHalfSize + 2.0f || rect.maxX > kHalfSize - 2.0f ||
        rect.minZ < -kHalfSize + 2.0f || rect.maxZ > kHalfSize - 2.0f) {
      return false;
    }
    for (const Rect& taken : taken_) {
      if (rect.Overlaps(taken, 1.5f)) return false;
    }
    return ClearOfRoads(rect, kClearance);
  }

  // Expects a rectangle that has passed Free, and records it so that later ones keep away.
  void AddBuilding(const Rect& rect) {
    static constexpr std::array<Vec4, 8> kPalette{{{0.78f, 0.72f, 0.62f, 1.0f},
                                                   {0.62f, 0.36f, 0.28f, 1.0f},
                                                   {0.70f, 0.70f, 0.72f, 1.0f},
                                                   {0.85f, 0.80f, 0.68f, 1.0f},
                                                   {0.48f, 0.52f, 0.58f, 1.0f},
                                                   {0.74f, 0.58f, 0.42f, 1.0f},
                                                   {0.56f, 0.60f, 0.52f, 1.0f},
                                                   {0.90f, 0.88f, 0.84f, 1.0f}}};
    const Vec3 middle{(rect.minX + rect.maxX) / 2.0f, 0.0f, (rect.minZ + rect.maxZ) / 2.0f};
    // Taller towards the middle of town.
    const float downtown = 1.0f - std::min(glm::length(middle) / kHalfSize, 1.0f);
    // 8 to 52 m at the very middle. At 375 m out downtown is 0.5 and adds at most 18, and from 750
    // m on only the 8 to 16 remain.
    const float height = draw_.Range(8.0f, 16.0f) + downtown * draw_.Range(0.0f, 36.0f);
    Vec4 color = kPalette[static_cast<std::size_t>(draw_.Pick(static_cast<int>(kPalette.size())))];
    const float shade = draw_.Range(0.92f, 1.05f);
    color = Vec4(glm::min(Vec3(color) * shade, Vec3(1.0f)), 1.0f);
    const Vec3 size{rect.maxX - rect.minX, height, rect.maxZ - rect.minZ};
    const bool round = draw_.Chance(0.06f);
    if (round) {
      // The shorter side, so that the cylinder stays within its rectangle, which is still taken
      // whole.
      const float diameter = std::min(size.x, size.z);
      map_.buildings.push_back(
          {CityMap::Shape::Cylinder, middle, {diameter, height, diameter}, 0.0f, color});
    } else {
      map_.buildings.push_back({CityMap::Shape::Box, middle, size, 0.0f, color});
    }
    taken_.push_back(rect);
  }

  // Buildings along the four sides of a block, their fronts facing the street; a park now
  // and then; trees in the yards.
  void LayBlocks() {
    // Seven boundaries each way, the map's edges included, make 36 blocks.
    std::vector<float> xb{-kHalfSize};
    std::vector<float> zb{-kHalfSize};
    for (int i = 0; i < kLines; ++i) {
      xb.push_back(xs_[static_cast<std::size_t>(i)]);
      zb.push_back(zs_[static_cast<std::size_t>(i)]);
    }
    xb.push_back(kHalfSize);
    zb.push_back(kHalfSize);
    for (std::size_t a = 0; a + 1 < xb.size(); ++a) {
      for (std::size_t b = 0; b + 1 < zb.size(); ++b) {
        // Runs from street centre line to street centre line, so what is laid inside has to keep
        // its own distance from the road.
        const Rect block{xb[a], zb[b], xb[a + 1], zb[b + 1]};
        if (draw_.Chance(0.08f)) {
          LayPark(block);
          continue;
        }
        LayFrontage(block);
        // Six tries, not six trees: a spot that is not free is skipped. They follow the frontage,
        // so that Free knows this block's buildings.
        for (int k = 0; k < 6; ++k) {
          const Vec3 at{draw_.Range(block.minX + 40.0f, block.maxX - 40.0f), 0.0f,
                        draw_.Range(block.minZ + 40.0f, block.maxZ - 40.0f)};
          const Rect spot{at.x - 3.0f, at.z - 3.0f, at.x + 3.0f, at.z + 3.0f};
          if (Free(spot)) AddTree(at);
        }
      }
    }
  }

  void LayFrontage(const Rect& block) {
    // side 0: along the block's low-z street, 1: high z, 2: low x, 3: high x.
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      // Starts 28 m from the crossing centre lines, to stay out of the roundabout's corner.
      const float from = (alongX ? block.minX : block.minZ) + kRoundabout + 12.0f;
      const float to = (alongX ? block.maxX : block.maxZ) - kRoundabout - 12.0f;
      for (float cursor = from + draw_.Range(0.0f, 6.0f); cursor < to;) {
        // Cut to what is left of the side: with 20 m left a draw of 25 becomes 20, and with 7 left
        // the side ends at the test below.
        const float width = std::min(draw_.Range(14.0f, 32.0f), to - cursor);
        const float depth = draw_.Range(12.0f, 26.0f);
        if (width < 10.0f) break;
        Rect rect{};
        switch (side) {
          case 0:
            // The front stays 12 m from the street's centre line whatever the depth, which grows
            // into the block.
            rect = {cursor, block.minZ + kFrontage, cursor + width, block.minZ + kFrontage + depth};
            break;
          case 1:
            rect = {cursor, block.maxZ - kFrontage - depth, cursor + width, block.maxZ - kFrontage};
            break;
          case 2:
            rect = {block.minX + kFrontage, cursor, block.minX + kFrontage + depth, cursor + width};
            break;
          default:
            rect = {block.maxX - kFrontage - depth, cursor, block.maxX - kFrontage, cursor + width};
            break;
        }
        // Pushed back from a street that bends into the block.
        for (int tries = 0; tries < 4 && !Free(rect); ++tries) {
          const float step = 8.0f;
          switch (side) {
            case 0:
              rect.minZ += step;
              rect.maxZ += step;
              break;
            case 1:
              rect.minZ -= step;
              rect.maxZ -= step;
              break;
            case 2:
              rect.minX += step;
              rect.maxX += step;
              break;
            default:
              rect.minX -= step;
              rect.maxX -= step;
              break;
          }
        }
        // Tested again, since the loop also ends when its tries run out. A building that still
        // does not fit is dropped and leaves a gap.
        if (Free(rect)) AddBuilding(rect);
        // Moves on whether or not it was built. The gap of 3 to 9 m is wider than the 1.5 m that
        // Free asks for between buildings.
        cursor += width + draw_.Range(3.0f, 9.0f);
      }
    }
  }

  // Forty tries at trees, each needing a free square of 5 m. The block gets no frontage.
  void LayPark(const Rect& block) {
    for (int k = 0; k < 40; ++k) {
      const Vec3 at{draw_.Range(block.minX + 14.0f, block.maxX - 14.0f), 0.0f,
                    draw_.Range(block.minZ + 14.0f, block.maxZ - 14.0f)};
      const Rect spot{at.x - 2.5f, at.z - 2.5f, at.x + 2.5f, at.z + 2.5f};
      if (Free(spot)) AddTree(at);
    }
    // Benches along the park's paths.
    const Vec3 middle{(block.minX + block.maxX) / 2.0f, 0.0f, (block.minZ + block.maxZ) / 2.0f};
    // The four benches stand 4 m from the middle on both axes. The two with k below 2 share the
    // low-z row at yaw 0, the others are turned by 90.
    for (int k = 0; k < 4; ++k) {
      const int column = k % 2;
      const int row = k / 2;
      const Vec3 at = middle + Vec3(static_cast<float>(column) * 8.0f - 4.0f, 0.0f,
                                    static_cast<float>(row) * 8.0f - 4.0f);
      map_.props.push_back({CityMap::Shape::Box,
                            at,
                            {1.8f, 0.5f, 0.6f},
                            k < 2 ? 0.0f : 90.0f,
                            {0.45f, 0.3f, 0.18f, 1.0f}});
    }
  }

  // On lanes of straight streets near the middle of town, each on another street, facing the
  // way the lane drives.
  void LayStartPoints() {
    std::vector<std::size_t> order;
    for (std::size_t s = 0; s < segments_.size(); ++s) {
      if (segments_[s].bend == 0.0f) order.push_back(s);
    }
    // Stable, so streets equally far from the middle keep their order and the result does not
    // depend on the library's sort.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return glm::length(segments_[a].Point(0.5f)) < glm::length(segments_[b].Point(0.5f));
    });
    // At most ten, alternating between forward and back lanes so that the starts face different
    // ways.
    for (std::size_t k = 0; k < order.size() && map_.startPoints.size() < 10; ++k) {
      const Segment& segment = segments_[order[k]];
      const CityMap::Lane& lane =
          map_.lanes[static_cast<std::size_t>(k % 2 == 0 ? segment.forwardLane : segment.backLane)];
      // Near the lane's start, clear of the platforms further on.
      const std::size_t at = std::max<std::size_t>(1, lane.nodes.size() / 8);
      const Vec3 position = map_.nodes[static_cast<std::size_t>(lane.nodes[at])].position;
      const Vec3 ahead = map_.nodes[static_cast<std::size_t>(lane.nodes[at + 1])].position;
      map_.startPoints.push_back({fmt::format("Start {}", map_.startPoints.size() + 1), position,
                                  YawOf(glm::normalize(ahead - position))});
    }
  }

  // The one random stream for all steps.
  Draw draw_;
  CityMap map_;
  std::array<float, kLines> xs_{};
  std::array<float, kLines> zs_{};
  std::vector<Segment> segments_;
  // Footprints of the buildings so far, over all blocks.
  std::vector<Rect> taken_;
};

}  // namespace

// A new Builder for each call, so nothing carries over from one city to the next.
CityMap GenerateCity(std::uint32_t seed) { return Builder(seed).Build(); }

}  // namespace game::author
