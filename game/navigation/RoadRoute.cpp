/*
 * Draws the route as a row of flat chevrons that fade with their distance ahead of the bus. Draw
 * lifts the path's nodes into a polyline, smooths it into centre_ and has BuildChevrons lay the
 * mesh; from then on OnUpdate only rewrites the colours through Refade. Geometry is thus rebuilt
 * per route and colours as the bus moves, both relying on chevron i owning the kChevronVertices
 * vertices from i * kChevronVertices.
 */
#include "game/navigation/RoadRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/PathAlgo.h"

namespace game {

namespace {

using engine::Vec3;
using engine::Vec4;

// Road nodes of a long route, and the smoothed line's points for it.
constexpr std::size_t kReservedNodes = 512;
constexpr std::size_t kReservedSamples = 4096;
// The fade is laid again once the bus has moved this far along the route.
constexpr float kRefadeStep = 0.05f;

// Adds the triangle so that it faces up, whichever way round its corners come.
void UpTriangle(std::vector<std::uint32_t>& indices, std::uint32_t a, std::uint32_t b,
                std::uint32_t c, const std::vector<Vec3>& at) {
  // Swapping the last two corners turns the triangle over, so callers need not care about the
  // winding.
  const bool up = engine::FrontNormal(at[a], at[b], at[c]).y > 0.0f;
  indices.push_back(a);
  indices.push_back(up ? b : c);
  indices.push_back(up ? c : b);
}

}  // namespace

RoadRoute& RoadRoute::Build(engine::SceneObject& parent, int layer) {
  engine::SceneObject& object = parent.CreateChild("Road Route");
  auto& route = object.AddComponent<RoadRoute>();
  auto material =
      std::make_shared<engine::Material>("Road Route", Vec4(1.0f), engine::Shading::Unlit, true);
  // The renderer shares the mesh the route edits, so later changes need no new renderer.
  auto& renderer = object.AddComponent<engine::MeshRenderer>(route.mesh_, std::move(material));
  renderer.Layer(layer);
  return route;
}

RoadRoute::RoadRoute() : mesh_(std::make_shared<engine::Mesh>("Road Route")) {
  nodes_.Reserve(kReservedNodes);
  centre_.Reserve(kReservedSamples);
  mesh_->EditGeometry([](auto& vertices, auto& normals, auto& colors, auto& indices) {
    vertices.reserve(kMaxChevrons * kChevronVertices);
    normals.reserve(kMaxChevrons * kChevronVertices);
    colors.reserve(kMaxChevrons * kChevronVertices);
    // Each chevron has two arms of two triangles, which makes 12 indices.
    indices.reserve(kMaxChevrons * 12);
  });
}

// The copy gets a mesh of its own and starts without a route; sharing the mesh would let one route
// overwrite the other's chevrons. Only the bus is taken over.
RoadRoute::RoadRoute(const RoadRoute& other) : RoadRoute() { bus_ = other.bus_; }
RoadRoute::~RoadRoute() = default;

const engine::Transform* RoadRoute::Bus() const {
  const engine::SceneObject* bus = bus_.Get();
  return bus != nullptr ? &bus->GetTransform() : nullptr;
}

void RoadRoute::Draw(const PathAlgo& path, engine::Transform& bus) {
  bus_ = bus.Object();
  nodes_.Clear();
  for (const auto& ref : path.nodes()) {
    if (const GraphNode* node = ref.Get()) {
      nodes_.Add(node->GetTransform().Position() + Vec3(0.0f, kLift, 0.0f));
    }
  }
  // BuildChevrons reads centre_, so the smoothing has to come first.
  RoutePolyline::Smooth(nodes_, kSampleSpacing, centre_);
  BuildChevrons();
}

void RoadRoute::Clear() {
  if (nodes_.Empty() && chevrons_ == 0) return;  // guidance off clears it every physics step
  nodes_.Clear();
  centre_.Clear();
  // With an empty centre line this comes to no chevrons and empties the mesh.
  BuildChevrons();
}

float RoadRoute::RemainingDistance() const {
  const engine::Transform* bus = Bus();
  if (bus == nullptr) return 0.0f;
  // Measured along the straight lines between the nodes, not along the smoothed line the chevrons
  // follow.
  return nodes_.Remaining(bus->Position());
}

float RoadRoute::ChevronAlong(std::size_t i) const {
  return firstChevron_ + kChevronSpacing * static_cast<float>(i);
}

float RoadRoute::ChevronOpacity(std::size_t i) const {
  if (i >= chevrons_) return 0.0f;
  // Dividing by the full colour's alpha gives back the fade from 0 to 1. The first vertex speaks
  // for the whole chevron, as Refade gives all of its vertices one colour.
  return mesh_->Colors()[i * kChevronVertices].a / kColor.a;
}

float RoadRoute::Fade(float ahead) {
  if (ahead < 0.0f) return 0.0f;
  if (ahead <= kFullLength) return 1.0f;
  // Falls evenly from 1 at kFullLength to 0 at kFadeLength, so halfway between them it is 0.5; max
  // holds it at 0 beyond.
  return std::max(0.0f, 1.0f - (ahead - kFullLength) / (kFadeLength - kFullLength));
}

void RoadRoute::BuildChevrons() {
  const float length = centre_.Length();
  firstChevron_ = kChevronSpacing * 0.5f;
  chevrons_ = 0;
  if (centre_.Size() >= 2 && length >= firstChevron_) {
    chevrons_ = static_cast<std::size_t>((length - firstChevron_) / kChevronSpacing) + 1;
    if (chevrons_ > kMaxChevrons) chevrons_ = 0;
  }
  mesh_->EditGeometry([&](auto& vertices, auto& normals, auto& colors, auto& indices) {
    vertices.clear();
    normals.clear();
    colors.clear();
    indices.clear();
    const float half = kWidth * 0.5f;
    const float reach = kChevronDepth * 0.5f;
    for (std::size_t i = 0; i < chevrons_; ++i) {
      const float along = ChevronAlong(i);
      // The way ahead over a metre either side, so the chevron turns with the curve.
      Vec3 ahead = centre_.PointAt(along + 0.5f) - centre_.PointAt(along - 0.5f);
      ahead.y = 0.0f;
      // A step with almost no horizontal length cannot be normalised, so a fixed direction stands
      // in.
      ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0.0f, 0.0f, 1.0f);
      // A quarter turn in the ground plane: ahead (0, 0, 1) gives right (1, 0, 0).
      const Vec3 right(ahead.z, 0.0f, -ahead.x);
      const Vec3 tip = centre_.PointAt(along + reach);
      const Vec3 back = centre_.PointAt(along - reach);
      const Vec3 thick = ahead * kChevronThickness;
      // Taken before the corners are added, so that the indices below count from this chevron's
      // tip.
      const auto first = static_cast<std::uint32_t>(vertices.size());
      // The tip's outer and inner corners, then each arm's end, outer and inner.
      for (const Vec3 corner : {tip, tip - thick, back - right * half, back - right * half - thick,
                                back + right * half, back + right * half - thick}) {
        vertices.push_back(corner);
        normals.push_back(engine::kUp);
        // Invisible for now; Refade gives the real colour once all the geometry is laid.
        colors.push_back(Vec4(0.0f));
      }
      // Each arm is a four-cornered strip from the tip to its end, cut into two triangles. The
      // arms mirror each other, so the same corner order would wind them opposite ways; UpTriangle
      // evens that out.
      UpTriangle(indices, first, first + 2, first + 3, vertices);
      UpTriangle(indices, first, first + 3, first + 1, vertices);
      UpTriangle(indices, first, first + 4, first + 5, vertices);
      UpTriangle(indices, first, first + 5, first + 1, vertices);
    }
  });
  // A negative place makes Refade skip its distance check; otherwise a bus standing still would
  // leave the new chevrons invisible.
  busAlong_ = -1.0f;
  Refade();
}

void RoadRoute::Refade() {
  if (chevrons_ == 0) return;
  const engine::Transform* bus = Bus();
  // Without a bus the fade is measured from the start of the route.
  const float busAlong = bus != nullptr ? centre_.Project(bus->Position()) : 0.0f;
  // Compared with the place of the last fade, not of the last frame, so slow movement adds up
  // until it counts.
  if (busAlong_ >= 0.0f && std::abs(busAlong - busAlong_) < kRefadeStep) return;
  busAlong_ = busAlong;
  mesh_->EditColors([&](std::vector<Vec4>& colors) {
    for (std::size_t i = 0; i < chevrons_; ++i) {
      // A chevron behind the bus has a negative distance, for which Fade returns 0, so the part
      // already driven disappears.
      const Vec4 color(Vec3(kColor), kColor.a * Fade(ChevronAlong(i) - busAlong));
      const auto first = static_cast<std::ptrdiff_t>(i * kChevronVertices);
      std::fill_n(colors.begin() + first, kChevronVertices, color);
    }
  });
}

void RoadRoute::OnUpdate() { Refade(); }

}  // namespace game
