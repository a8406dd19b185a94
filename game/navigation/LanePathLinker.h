#pragma once
// Linking one lane path, the road-graph authoring's core, written once for the scene's
// road nodes and for a map held in memory. A Model gives node handles (Node, with a None
// value) and reads and writes the node data:
//   Name(n), Rename(n, name), Type(n), Position(n), Lists(r, n), AddLink(r, n), ClearLinks(n),
//   Previous(n), SetPrevious(n, p), Next(n), SetNext(n, p), First(n), SetFirst(n, flag),
//   Last(n), SetLast(n, flag).
//
// Walking the lane's points in order with a counter j from 1, each point:
//  1. is flagged first when j = 1 and last when j > 1 is the point count;
//  2. is named j;
//  3. takes as previous and next node the points named j-1 and j+1 right now (points
//     further on still carry their old names, so a first run may miss them);
//  4. then the lane's ends are tied to the roundabouts within reach, in the graph's order:
//     each such roundabout lists the first point (if it is flagged first) and becomes its
//     previous node, and likewise for the last point and its next node; the last roundabout
//     within reach wins. This runs again for every point, so the ends' flags count as they
//     stand by the last point;
//  5. a lane point's links become its previous and its next node.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/NodeType.h"

namespace game {

template <typename Model>
class LanePathLinker {
 public:
  using Node = typename Model::Node;
  static constexpr float kRoundaboutReach = 50.0f;

  // `points`: the lane's points in order; `roundabouts`: every roundabout node of the graph
  // in the graph's order.
  static void Link(Model& model, const std::vector<Node>& points,
                   const std::vector<Node>& roundabouts) {
    const std::size_t count = points.size();
    for (std::size_t j = 1; j <= count; ++j) {
      const Node n = points[j - 1];
      model.SetFirst(n, j == 1);
      model.SetLast(n, j != 1 && j == count);
      const std::string name = std::to_string(j);
      if (model.Name(n) != name) model.Rename(n, name);

      const Node next = Named(model, points, std::to_string(j + 1));
      const Node previous = Named(model, points, std::to_string(j - 1));
      if (previous != Model::None) model.SetPrevious(n, previous);
      if (next != Model::None) model.SetNext(n, next);

      TieEnds(model, points.front(), points.back(), roundabouts);

      if (model.Type(n) == NodeType::LanePoint) {
        model.ClearLinks(n);
        const Node before = model.Previous(n);
        const Node after = model.Next(n);
        if (before != Model::None && !model.Lists(n, before)) model.AddLink(n, before);
        if (after != Model::None && !model.Lists(n, after)) model.AddLink(n, after);
      }
    }
  }

 private:
  // The first of the lane's points that bears `name` now.
  static Node Named(const Model& model, const std::vector<Node>& points, const std::string& name) {
    for (const Node point : points) {
      if (model.Name(point) == name) return point;
    }
    return Model::None;
  }

  static void TieEnds(Model& model, Node first, Node last, const std::vector<Node>& roundabouts) {
    for (const Node r : roundabouts) {
      if (engine::Distance(model.Position(r), model.Position(first)) >= kRoundaboutReach) continue;
      if (!model.Lists(r, first) && model.First(first)) model.AddLink(r, first);
      model.SetPrevious(first, r);
    }
    for (const Node r : roundabouts) {
      if (engine::Distance(model.Position(r), model.Position(last)) >= kRoundaboutReach) continue;
      if (!model.Lists(r, last) && model.Last(last)) model.AddLink(r, last);
      model.SetNext(last, r);
    }
  }
};

}  // namespace game
