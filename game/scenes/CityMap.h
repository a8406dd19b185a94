#pragma once
// The city as data (content/maps/city.json), one unit a metre, +Y up. The road graph is a
// flat node list: lanes are ordered lists of node indices in driving order (a two-way road is
// two lanes), each roundabout owns one junction node, and every node keeps the name and links
// the road-graph authoring gives it, as indices into the node list (-1: none). Platforms stand
// on the kerb beside a lane: their +Z is the lane's driving direction, the road on their -X.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/EnumNames.h"

namespace game {

class CityMap {
 public:
  // How a node takes part in the road graph; the values of the navigation's node types.
  enum class NodeKind : std::int32_t { None = 0, LanePoint = 1, Roundabout = 2 };
  // Which kerb of its street a platform stands on, looking along the street's direction.
  enum class Side : std::int32_t { Left = 0, Right = 1 };
  enum class Shape : std::int32_t { Box = 0, Cylinder = 1 };

  struct Node {
    std::string name;
    NodeKind type = NodeKind::LanePoint;
    engine::Vec3 position{0.0f};
    int previous = -1;
    int next = -1;
    bool firstNode = false;
    bool lastNode = false;
    std::vector<int> connections;
  };
  struct Lane {
    std::string name;
    std::vector<int> nodes;  // in driving order
  };
  struct Roundabout {
    std::string name;
    int node = -1;         // its junction node
    float radius = 16.0f;  // of the ring's outer edge
    float islandRadius = 6.0f;
  };
  // A stretch of road surface along a centre line, with its width.
  struct Road {
    std::vector<engine::Vec3> centre;
    float width = 7.2f;
  };
  struct Platform {
    std::string name;
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;  // degrees; the driving direction of the lane beside it
    Side side = Side::Right;
    int lane = -1;  // the lane whose kerb it stands on
  };
  // Buildings, trees and props all are solids of one shape: Position is the middle of the
  // base, Size the full extents (a cylinder's diameter in x and z).
  struct Solid {
    Shape shape = Shape::Box;
    engine::Vec3 position{0.0f};
    engine::Vec3 size{1.0f};
    float yaw = 0.0f;
    engine::Vec4 color{1.0f};
  };
  struct Tree {
    engine::Vec3 position{0.0f};
    float height = 6.0f;
    float crownRadius = 2.0f;
    engine::Vec4 color{0.2f, 0.5f, 0.2f, 1.0f};
  };
  struct StartPoint {
    std::string name;
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
  };

  // The ground's extents: x and z from -size/2 to size/2.
  engine::Vec2 size{1500.0f, 1500.0f};
  std::uint32_t seed = 0;
  std::vector<Node> nodes;
  std::vector<Lane> lanes;
  std::vector<Roundabout> roundabouts;
  std::vector<Road> roads;
  std::vector<Platform> platforms;
  std::vector<Solid> buildings;
  std::vector<Tree> trees;
  std::vector<Solid> props;
  std::vector<StartPoint> startPoints;
};

template <>
struct EnumNames<CityMap::NodeKind> {
  static constexpr std::array<std::string_view, 3> kNames{"None", "LanePoint", "Roundabout"};
};
template <>
struct EnumNames<CityMap::Side> {
  static constexpr std::array<std::string_view, 2> kNames{"Left", "Right"};
};
template <>
struct EnumNames<CityMap::Shape> {
  static constexpr std::array<std::string_view, 2> kNames{"Box", "Cylinder"};
};

}  // namespace game
