/*
 * Turns a city map into scene objects under a single "City" root and hands back pointers to the
 * main ones. Ground tiles and platforms become objects of their own, while roads, buildings,
 * trees, props and kerbs are first cut into coloured mesh pieces. BlockParts sorts those pieces by
 * the city block they stand in, and its Emit then makes one merged mesh for a block, so pieces
 * must be added before Emit runs. Places and sizes come straight from the map, with heights on the
 * road surfaces replaced by a few thin layers just above y = 0.
 */
#include "game/scenes/CityBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"
#include "game/scenes/CityRoadGraph.h"
#include "game/scenes/CitySolids.h"

namespace game {
namespace {

using engine::Mat4;
using engine::MeshPart;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kGround{0.42f, 0.5f, 0.36f, 1.0f};
constexpr Vec4 kAsphalt{0.2f, 0.2f, 0.22f, 1.0f};
constexpr Vec4 kPavement{0.62f, 0.61f, 0.58f, 1.0f};
constexpr Vec4 kMarking{0.92f, 0.92f, 0.88f, 1.0f};
constexpr Vec4 kIsland{0.3f, 0.52f, 0.26f, 1.0f};
constexpr Vec4 kTrunk{0.36f, 0.25f, 0.16f, 1.0f};
// Metres of pavement on either side of a road and around a roundabout. CitySolids::Kerbs is given
// the same value, so the kerbs and the drawn pavement follow one width.
constexpr float kPavementWidth = 4.0f;
// Metres from the middle of one dash to the middle of the next. The dashes are 3 m long, which
// leaves gaps of 6 m.
constexpr float kDashEvery = 9.0f;

// Low shapes for the many small things of a city: a handful of triangles each.
const engine::Mesh& LowCylinder() {
  // Built on the first call and held by the static pointer from then on, so the returned reference
  // stays good after the call. Diameter and height are 1, which lets a scale in metres serve
  // directly as the finished size.
  static const std::shared_ptr<engine::Mesh> mesh = engine::MeshFactory::Cylinder(0.5f, 1.0f, 8);
  return *mesh;
}
const engine::Mesh& LowBall() {
  static const std::shared_ptr<engine::Mesh> mesh = engine::MeshFactory::Sphere(0.5f, 4, 7);
  return *mesh;
}
// The same unit cylinder with 24 sides instead of 8, for wide flat discs whose corners would
// otherwise show.
const engine::Mesh& Ring() {
  static const std::shared_ptr<engine::Mesh> mesh = engine::MeshFactory::Cylinder(0.5f, 1.0f, 24);
  return *mesh;
}

// Scales first, then turns about the vertical axis, then moves, because the matrix product applies
// from right to left. Scaling after the turn would skew a rotated box. For a unit mesh around the
// origin, scale is the full size in metres and centre is its middle, not its base.
Mat4 Place(Vec3 centre, float yawDegrees, Vec3 scale) {
  Mat4 m = glm::translate(Mat4(1.0f), centre);
  if (yawDegrees != 0.0f) m *= glm::mat4_cast(engine::EulerRotation({0.0f, yawDegrees, 0.0f}));
  return glm::scale(m, scale);
}

// Degrees about +Y that turn +Z onto the direction, hence x before z in atan2: (0, 0, 1) gives 0
// and (1, 0, 0) gives 90. A piece placed with this yaw therefore has its length along its own z.
float YawOf(Vec3 direction) {
  return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}

// Merged geometry sorted into the city's blocks by where each piece stands.
class BlockParts {
 public:
  explicit BlockParts(engine::Vec2 size) : size_(size) {}

  // Uses the block rule and block size that CitySolids works with, so that drawn pieces and
  // colliders are divided alike.
  std::pair<int, int> BlockOf(Vec3 at) const {
    return CitySolids::BlockOf(size_, CityBuilder::kBlockSize, at);
  }
  // The block is chosen by `at` alone, so a long piece may reach over into the next block. The
  // mesh is passed on by address: it has to live until Emit has combined the parts.
  void Add(Vec3 at, const engine::Mesh& mesh, const Mat4& transform, Vec4 color) {
    parts_[BlockOf(at)].push_back({&mesh, transform, color});
  }
  // One object with one merged mesh for each block that has anything.
  void Emit(engine::SceneObject& parent, const char* kind) const {
    // One white material serves the merged meshes of all blocks; the colours come with the parts.
    const auto material = engine::ModelMaterials::Get(Vec4(1.0f));
    // The map is ordered by block index, so the children are created in the same order however the
    // parts were added.
    for (const auto& [block, parts] : parts_) {
      const std::string name = fmt::format("{} {},{}", kind, block.first, block.second);
      engine::SceneObject& object = parent.CreateChild(name);
      object.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Combine(parts, name),
                                                material);
    }
  }

 private:
  engine::Vec2 size_;
  std::map<std::pair<int, int>, std::vector<MeshPart>> parts_;
};

// Lays whole tiles from the corner at -size/2. A side that is no multiple of the tile size is
// rounded up, so the ground then runs past the far edge: 1450 m takes 15 tiles of 100 m and
// overhangs by 50 m. With 1500 m the first tile's middle lies at -750 + 50 = -700.
void BuildGround(engine::SceneObject& ground, engine::Vec2 size) {
  const int across = std::max(1, static_cast<int>(std::ceil(size.x / CityBuilder::kTileSize)));
  const int along = std::max(1, static_cast<int>(std::ceil(size.y / CityBuilder::kTileSize)));
  const auto mesh = engine::MeshFactory::UnitBox();
  const auto material = engine::ModelMaterials::Get(kGround);
  for (int i = 0; i < across; ++i) {
    for (int j = 0; j < along; ++j) {
      engine::SceneObject& tile = ground.CreateChild(fmt::format("Tile {},{}", i, j));
      const float x = -size.x / 2.0f + (static_cast<float>(i) + 0.5f) * CityBuilder::kTileSize;
      const float z = -size.y / 2.0f + (static_cast<float>(j) + 0.5f) * CityBuilder::kTileSize;
      // The box is 1 m thick, so a middle at -0.5 brings its top face to y = 0.
      tile.GetTransform().LocalPosition({x, -0.5f, z});
      tile.GetTransform().LocalScale({CityBuilder::kTileSize, 1.0f, CityBuilder::kTileSize});
      tile.AddComponent<engine::BoxCollider>();
      tile.AddComponent<engine::MeshRenderer>(mesh, material);
    }
  }
}

// Stacks thin layers so that no two broad surfaces share a height: pavement tops out at 0.02, road
// asphalt at 0.04, a roundabout's asphalt at 0.05 and its island at 0.3. Changing one thickness
// means checking its neighbours, or the surfaces flicker through each other.
void AddRoads(BlockParts& parts, const CityMap& map) {
  const engine::Mesh& box = *engine::MeshFactory::UnitBox();
  for (const CityMap::Road& road : map.roads) {
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // centre line.
    for (std::size_t k = 0; k + 1 < road.centre.size(); ++k) {
      const Vec3 a{road.centre[k].x, 0.0f, road.centre[k].z};
      const Vec3 b{road.centre[k + 1].x, 0.0f, road.centre[k + 1].z};
      const float length = engine::Distance(a, b);
      // Points that nearly coincide give no usable direction, and dividing by a length of zero
      // would spoil the matrices. The joint disc and the dashes of such a piece are left out with
      // it.
      if (length < 0.01f) continue;
      const Vec3 direction = (b - a) / length;
      const Vec3 middle = (a + b) * 0.5f;
      const float yaw = YawOf(direction);
      // The extra 0.4 m pushes the piece 0.2 m past both ends, so neighbouring pieces overlap
      // instead of leaving a seam.
      parts.Add(middle, box,
                Place(middle + Vec3(0, 0.02f, 0), yaw, {road.width, 0.04f, length + 0.4f}),
                kAsphalt);
      parts.Add(middle, box,
                Place(middle + Vec3(0, 0.01f, 0), yaw,
                      {road.width + 2.0f * kPavementWidth, 0.02f, length + 0.4f}),
                kPavement);
      // Joints of a bending road: a disc fills the outer gap.
      if (k > 0)
        parts.Add(a, Ring(), Place(a + Vec3(0, 0.02f, 0), 0.0f, {road.width, 0.04f, road.width}),
                  kAsphalt);
      // Starts half a step in, and afresh on each piece: a 20 m piece gets dashes at 4.5 and 13.5,
      // one of 4 m gets none. Dashes are sorted into blocks by their own place, not by the piece's
      // middle.
      for (float s = kDashEvery / 2.0f; s < length; s += kDashEvery) {
        const Vec3 dash = a + direction * s;
        parts.Add(dash, box, Place(dash + Vec3(0, 0.045f, 0), yaw, {0.15f, 0.01f, 3.0f}), kMarking);
      }
    }
  }
  for (const CityMap::Roundabout& roundabout : map.roundabouts) {
    // A roundabout whose node is outside the list has no place to stand and is skipped. The sign
    // is tested before the cast to an unsigned type.
    if (roundabout.node < 0 || static_cast<std::size_t>(roundabout.node) >= map.nodes.size())
      continue;
    Vec3 centre = map.nodes[static_cast<std::size_t>(roundabout.node)].position;
    centre.y = 0.0f;
    // The disc mesh has a diameter of 1, so radii are doubled into scales: radius 16 with 4 m of
    // pavement gives 40, and the asphalt 32.
    const float outer = 2.0f * (roundabout.radius + kPavementWidth);
    const float ring = 2.0f * roundabout.radius;
    const float island = 2.0f * roundabout.islandRadius;
    parts.Add(centre, Ring(), Place(centre + Vec3(0, 0.01f, 0), 0.0f, {outer, 0.02f, outer}),
              kPavement);
    parts.Add(centre, Ring(), Place(centre + Vec3(0, 0.025f, 0), 0.0f, {ring, 0.05f, ring}),
              kAsphalt);
    parts.Add(centre, Ring(), Place(centre + Vec3(0, 0.15f, 0), 0.0f, {island, 0.3f, island}),
              kIsland);
  }
}

const engine::Mesh& ShapeMesh(CityMap::Shape shape) {
  return shape == CityMap::Shape::Cylinder ? LowCylinder() : *engine::MeshFactory::UnitBox();
}

// A solid's position is the middle of its base while Place wants the middle of the body, hence the
// lift by half the height: a 10 m building is centred 5 m up.
void AddSolid(BlockParts& parts, const CityMap::Solid& solid) {
  parts.Add(solid.position, ShapeMesh(solid.shape),
            Place(solid.position + Vec3(0, solid.size.y / 2.0f, 0), solid.yaw, solid.size),
            solid.color);
}

void BuildBlocks(engine::SceneObject& blocks, const CityMap& map) {
  BlockParts parts(map.size);
  for (const CityMap::Solid& building : map.buildings) AddSolid(parts, building);
  for (const CityMap::Tree& tree : map.trees) {
    // The crown reaches below the trunk's top, which hides the joint. For a height of 6 and a
    // crown radius of 2 the trunk ends at 4, while the crown is centred at 4 + 1.2 = 5.2 and is
    // 4.8 tall, so it begins at 2.8.
    const float trunk = tree.height - tree.crownRadius;
    parts.Add(tree.position, LowCylinder(),
              Place(tree.position + Vec3(0, trunk / 2.0f, 0), 0.0f, {0.35f, trunk, 0.35f}), kTrunk);
    const float crown = 2.0f * tree.crownRadius;
    parts.Add(tree.position, LowBall(),
              Place(tree.position + Vec3(0, trunk + tree.crownRadius * 0.6f, 0), 0.0f,
                    {crown, crown * 1.2f, crown}),
              tree.color);
  }
  for (const CityMap::Solid& prop : map.props) AddSolid(parts, prop);
  // Computed once and used twice, for the meshes here and for CitySolids::Build below, so what is
  // seen and what is handed on for collision are the same kerbs.
  const std::vector<CityMap::Solid> kerbs = CitySolids::Kerbs(map, kPavementWidth);
  for (const CityMap::Solid& kerb : kerbs) AddSolid(parts, kerb);
  for (const CityMap::Solid& piece : CitySolids::Barrier(map)) AddSolid(parts, piece);
  parts.Emit(blocks, "Block");
  CitySolids::Build(blocks, map, CityBuilder::kBlockSize, kerbs);
}

}  // namespace

// The root comes first because the other objects are created beneath it. The pointers in World are
// borrowed: the objects belong to the scene's tree, not to the caller.
CityBuilder::World CityBuilder::Build(engine::Scene& scene, const CityMap& map,
                                      const PlatformTemplateBuilder::Layout& platform) {
  World world;
  world.root = &scene.CreateObject("City");
  world.ground = &world.root->CreateChild("Ground");
  BuildGround(*world.ground, map.size);

  world.roads = &world.root->CreateChild("Roads");
  BlockParts roadParts(map.size);
  AddRoads(roadParts, map);
  roadParts.Emit(*world.roads, "Roads");

  const CityRoadGraph::Built graph = CityRoadGraph::Build(*world.root, map);
  world.graphObject = graph.object;
  world.graph = graph.graph;

  world.blocks = &world.root->CreateChild("Blocks");
  BuildBlocks(*world.blocks, map);

  world.platforms = &world.root->CreateChild("Platforms");
  // The template is built once, apart from the scene, and is destroyed when this method returns,
  // so the copies have to be made before that.
  const std::unique_ptr<engine::SceneObject> original =
      PlatformTemplateBuilder::Build(platform, "Platform");
  for (const CityMap::Platform& stop : map.platforms) {
    engine::SceneObject& copy = scene.Instantiate(
        *original, stop.position, engine::EulerRotation({0.0f, stop.yaw, 0.0f}), world.platforms);
    // Gives the copy the map's name in place of the one the template was built with.
    copy.Name(stop.name);
  }
  return world;
}

}  // namespace game
