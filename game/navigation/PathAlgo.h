#pragma once
// The result of a path query: the road nodes from the start to the end in driving order,
// and the path's length in world units.

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class GraphNode;

class PathAlgo {
 public:
  using NodeList = std::vector<engine::Ref<GraphNode>>;

  PathAlgo() = default;
  virtual ~PathAlgo() = default;
  PathAlgo(const PathAlgo&) = default;
  PathAlgo& operator=(const PathAlgo&) = default;
  PathAlgo(PathAlgo&&) = default;
  PathAlgo& operator=(PathAlgo&&) = default;

  // "Nodes: 3, 4, 5\nLength: 12.5": the nodes' object names, then the length.
  virtual std::string ToString() const;
  virtual NodeList& nodes() { return m_Nodes; }
  virtual const NodeList& nodes() const { return m_Nodes; }
  virtual float length() const { return m_Length; }
  // The length from the nodes' own links: every link from a path node to a later path node
  // counts, so a path whose nodes follow each other sums its segments.
  virtual void Bake();

  NodeList m_Nodes;
  float m_Length = 0.0f;
};

}  // namespace game
