#pragma once
// A ribbon through a list of points that always turns its face to the camera, its width
// running from the start width at the first point to the end width at the last. Its colour
// is the "_Color" of its shared material, so recolouring the material recolours every line
// that uses it. Fewer than two points draw nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// The GPU side of a line; only the renderer reads it.
struct GpuLineHandle {
  std::uint32_t vertexArray = 0;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t generation = 0;
  std::uint64_t uploadedVersion = 0;
  std::size_t capacity = 0;  // vertices
  // A clone builds its own.
  GpuLineHandle() = default;
  GpuLineHandle(const GpuLineHandle&) {}
  GpuLineHandle& operator=(const GpuLineHandle&) { return *this; }
};

class LineRenderer : public Component {
 public:
  ~LineRenderer() override;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last ones; 0 hides the line.
  void PositionCount(int count);
  void SetPositions(std::span<const Vec3> positions);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  const std::vector<Vec3>& Positions() const { return positions_; }

  float StartWidth() const { return startWidth_; }
  void StartWidth(float width);
  float EndWidth() const { return endWidth_; }
  void EndWidth(float width);

  // Points in world space (the default) or in the object's own space.
  bool UseWorldSpace() const { return useWorldSpace_; }
  void UseWorldSpace(bool world) { useWorldSpace_ = world; }

  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  int Layer() const { return layer_; }
  void Layer(int layer) { layer_ = layer & 31; }

  // Grows whenever the points or widths change.
  std::uint64_t Version() const { return version_; }
  GpuLineHandle& Gpu() { return gpu_; }

  void OnEnable() override { RenderRegistry::Get().lines.Add(*this); }
  void OnDisable() override { RenderRegistry::Get().lines.Remove(*this); }

 private:
  friend class ComponentList<LineRenderer>;

  std::vector<Vec3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  bool useWorldSpace_ = true;
  std::shared_ptr<Material> material_;
  int layer_ = 0;
  std::uint64_t version_ = 1;
  GpuLineHandle gpu_;
  RegistrySlot slot_;
};

}  // namespace engine
