/*
 * Works out boxes for the kerbs and the edge wall, then packs them with the map's buildings, props
 * and tree trunks into compound colliders, block by block. Kerbs and Barrier return plain solids
 * whose position is the middle of their base at height zero; Build is handed the kerbs but makes
 * the barrier itself. Flat points are Vec2 with the world's z in y, and the city is taken as
 * centred on the origin.
 */
#include "game/scenes/CitySolids.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr engine::Vec4 kKerbColor{0.66f, 0.65f, 0.62f, 1.0f};
constexpr engine::Vec4 kBarrierColor{0.72f, 0.7f, 0.66f, 1.0f};
constexpr float kTrunkDiameter = 0.35f;

struct Span {
  float from;
  float to;
};

// Takes the stretch of the line `start + along * s` that lies within `radius` of `centre`
// out of the spans.
void CutCircle(std::vector<Span>& spans, Vec2 start, Vec2 along, Vec2 centre, float radius) {
  const Vec2 rel = start - centre;
  // `along` must have unit length: the line meets the circle where s squared + 2bs + c = 0, which
  // gives s = -b plus or minus the root of b squared - c. From (0, 0) along (1, 0), with the
  // centre at (10, 0) and radius 4, b is -10 and c is 84, so the cut runs from 6 to 14.
  const float b = glm::dot(rel, along);
  const float c = glm::dot(rel, rel) - radius * radius;
  const float disc = b * b - c;
  // A line that misses the circle or only touches it loses nothing.
  if (disc <= 0.0f) return;
  const float root = std::sqrt(disc);
  const Span cut{-b - root, -b + root};
  std::vector<Span> kept;
  for (const Span& span : spans) {
    if (cut.to <= span.from || cut.from >= span.to) {
      kept.push_back(span);
      continue;
    }
    // Both ends can survive, or neither: a span from -0.2 to 20.2 cut from 6 to 14 leaves -0.2 to
    // 6 and 14 to 20.2, while a cut that covers the span leaves nothing.
    if (cut.from > span.from) kept.push_back({span.from, cut.from});
    if (cut.to < span.to) kept.push_back({cut.to, span.to});
  }
  spans.swap(kept);
}

CityMap::Solid Slab(Vec2 from, Vec2 to, float width, float height, engine::Vec4 color) {
  const Vec2 middle = (from + to) * 0.5f;
  const Vec2 way = to - from;
  CityMap::Solid slab;
  slab.position = {middle.x, 0.0f, middle.y};
  slab.size = {width, height, glm::length(way)};
  // Length lies along z at zero yaw, so x is the first argument: a way of (1, 0) gives 90 degrees.
  slab.yaw = glm::degrees(std::atan2(way.x, way.y));
  slab.color = color;
  return slab;
}

void AddTo(engine::CompoundCollider& compound, const CityMap::Solid& solid) {
  // Solids stand on their position, while the compound's shapes are placed by their centre, hence
  // the lift by half the height.
  const Vec3 centre = solid.position + Vec3(0.0f, solid.size.y / 2.0f, 0.0f);
  if (solid.shape == CityMap::Shape::Cylinder) {
    compound.AddCylinder(centre, std::max(solid.size.x, solid.size.z), solid.size.y);
  } else {
    compound.AddBox(centre, solid.size, engine::EulerRotation({0.0f, solid.yaw, 0.0f}));
  }
}

// A kerb with its long edges bevelled at 45 degrees: a wheel's ray that meets the bevel
// pushes the bus back as its springs lift it, so climbing a kerb slows the bus.
void AddKerb(engine::CompoundCollider& compound, const CityMap::Solid& kerb) {
  AddTo(compound, kerb);
  const engine::Quat turn = engine::EulerRotation({0.0f, kerb.yaw, 0.0f});
  const engine::Quat bevel = turn * engine::EulerRotation({0.0f, 0.0f, 45.0f});
  // A square bar centred on the kerb's bottom edge and tilted by 45 degrees has half its diagonal
  // equal to the kerb's height. At 0.15 high the side is about 0.212, so the bar peaks level with
  // the kerb's top and reaches 0.15 outwards at the ground.
  const float side = kerb.size.y * std::numbers::sqrt2_v<float>;
  for (const float edge : {-0.5f, 0.5f}) {
    const Vec3 at = kerb.position + turn * Vec3(edge * kerb.size.x, 0.0f, 0.0f);
    compound.AddBox(at, {side, side, kerb.size.z}, bevel);
  }
}

}  // namespace

std::pair<int, int> CitySolids::BlockOf(Vec2 citySize, float blockSize, Vec3 at) {
  const auto cell = [blockSize](float v, float extent) {
    // An extent of 900 in blocks of 300 gives 3 cells. A point at 450, right on the far edge,
    // works out as index 3 and is clamped to 2; points outside the city go to the nearest edge
    // block.
    const int count = std::max(1, static_cast<int>(std::ceil(extent / blockSize)));
    const int index = static_cast<int>(std::floor((v + extent / 2.0f) / blockSize));
    return std::clamp(index, 0, count - 1);
  };
  return {cell(at.x, citySize.x), cell(at.z, citySize.y)};
}

std::vector<CityMap::Solid> CitySolids::Kerbs(const CityMap& map, float pavementWidth) {
  std::vector<CityMap::Solid> kerbs;
  std::vector<Span> spans;
  for (const CityMap::Road& road : map.roads) {
    for (std::size_t k = 0; k + 1 < road.centre.size(); ++k) {
      const Vec2 a{road.centre[k].x, road.centre[k].z};
      const Vec2 b{road.centre[k + 1].x, road.centre[k + 1].z};
      const float length = glm::distance(a, b);
      // Repeated centre points give no direction, and the division below would be by zero.
      if (length < 0.01f) continue;
      const Vec2 along = (b - a) / length;
      const Vec2 across{along.y, -along.x};
      // To the middle of the pavement: a road 8 wide with pavements of 2 gives 5, so the slab
      // covers 4 to 6 from the centre line.
      const float offset = road.width / 2.0f + pavementWidth / 2.0f;
      for (const float side : {-1.0f, 1.0f}) {
        // A little past each end, as the pavement is drawn, so that bends leave no gap.
        const Vec2 start = a + across * (side * offset);
        spans.assign(1, {-0.2f, length + 0.2f});
        for (const CityMap::Roundabout& roundabout : map.roundabouts) {
          const auto node = static_cast<std::size_t>(roundabout.node);
          if (roundabout.node < 0 || node >= map.nodes.size()) continue;
          const Vec3 centre = map.nodes[node].position;
          CutCircle(spans, start, along, {centre.x, centre.z}, roundabout.radius + pavementWidth);
        }
        for (const Span& span : spans) {
          // Drops the slivers that the roundabout cuts can leave.
          if (span.to - span.from < 0.5f) continue;
          kerbs.push_back(Slab(start + along * span.from, start + along * span.to, pavementWidth,
                               kKerbHeight, kKerbColor));
        }
      }
    }
  }
  return kerbs;
}

std::vector<CityMap::Solid> CitySolids::Barrier(const CityMap& map) {
  std::vector<CityMap::Solid> pieces;
  const Vec2 half = map.size * 0.5f;
  const float inset = kBarrierThickness / 2.0f;
  // Each side from corner to corner, just inside the ground's edge.
  const Vec2 corners[] = {{-half.x + inset, -half.y + inset},
                          {half.x - inset, -half.y + inset},
                          {half.x - inset, half.y - inset},
                          {-half.x + inset, half.y - inset}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 from = corners[i];
    const Vec2 to = corners[(i + 1) % 4];
    const float length = glm::distance(from, to);
    // Rounded up so that no piece's share of the side exceeds kBarrierPiece: a side of 250 makes 3
    // pieces of about 83.3, before the overlap is added.
    const int count = std::max(1, static_cast<int>(std::ceil(length / kBarrierPiece)));
    for (int k = 0; k < count; ++k) {
      const float s0 = static_cast<float>(k) / static_cast<float>(count);
      const float s1 = static_cast<float>(k + 1) / static_cast<float>(count);
      // Pieces overlap by their thickness, which closes the corners.
      const Vec2 way = (to - from) / length * inset;
      pieces.push_back(Slab(from + (to - from) * s0 - way, from + (to - from) * s1 + way,
                            kBarrierThickness, kBarrierHeight, kBarrierColor));
    }
  }
  return pieces;
}

void CitySolids::Build(engine::SceneObject& blocks, const CityMap& map, float blockSize,
                       const std::vector<CityMap::Solid>& kerbs) {
  std::map<std::pair<int, int>, engine::CompoundCollider*> solids;
  std::map<std::pair<int, int>, engine::CompoundCollider*> posts;
  // Finds or creates the compound for the block that holds `at`. The reference into the map is
  // what stores a new one for the next solid. A solid goes whole into the block of its position,
  // even where it reaches over the border.
  const auto holder = [&](auto& holders, const char* kind, Vec3 at, bool seeThrough) {
    const auto block = BlockOf(map.size, blockSize, at);
    engine::CompoundCollider*& compound = holders[block];
    if (compound == nullptr) {
      const std::string name = fmt::format("{} {},{}", kind, block.first, block.second);
      compound = &blocks.CreateChild(name).AddComponent<engine::CompoundCollider>();
      compound->SeeThrough(seeThrough);
      compound->ReportsOverlaps(false);
    }
    return compound;
  };
  const auto solid = [&](const CityMap::Solid& s) {
    AddTo(*holder(solids, "Solids", s.position, false), s);
  };
  const auto kerb = [&](const CityMap::Solid& s) {
    AddKerb(*holder(solids, "Solids", s.position, false), s);
  };
  const auto post = [&](const CityMap::Solid& s) {
    AddTo(*holder(posts, "Posts", s.position, true), s);
  };

  for (const CityMap::Solid& building : map.buildings) solid(building);
  for (const CityMap::Solid& piece : kerbs) kerb(piece);
  for (const CityMap::Solid& prop : map.props) {
    prop.shape == CityMap::Shape::Cylinder ? post(prop) : solid(prop);
  }
  for (const CityMap::Tree& tree : map.trees) {
    CityMap::Solid trunk;
    trunk.shape = CityMap::Shape::Cylinder;
    trunk.position = tree.position;
    // The trunk stops where the crown begins: a tree 6 high with a crown radius of 2 gets 4. The
    // floor of 0.1 keeps the height positive when the crown is as large as the tree.
    trunk.size = {kTrunkDiameter, std::max(0.1f, tree.height - tree.crownRadius), kTrunkDiameter};
    post(trunk);
  }
  // In the blocks' compounds too: one collider round the whole city would overlap every
  // trigger volume in it.
  for (const CityMap::Solid& piece : Barrier(map)) solid(piece);
}

}  // namespace game
