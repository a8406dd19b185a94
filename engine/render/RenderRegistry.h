#pragma once
// The renderable components that are enabled right now, kept up to date by their enable
// and disable hooks so that the renderer never searches the scene. Mesh renderers are kept
// in batches of one mesh and one kind of material (lit or not, blended or not): each batch
// is one instanced draw, its instances in the order they were enabled, each with its own
// material's colour. Headless runs keep these lists too; keeping them is all the rendering
// a headless run pays for.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class BlobShadow;
class Camera;
class Light;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;

// A component's place in a list; a clone starts unlisted.
struct RegistrySlot {
  std::int32_t index = -1;
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

struct MeshBatch;
// A mesh renderer's batch and its place in it; a clone starts outside every batch.
struct BatchSlot {
  MeshBatch* batch = nullptr;
  std::int32_t index = -1;
  BatchSlot() = default;
  BatchSlot(const BatchSlot&) {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, so self-assignment is safe
  BatchSlot& operator=(const BatchSlot&) { return *this; }
};

// The GPU side of a batch: its vertex array and the buffer of per-instance data.
struct GpuBatchHandle {
  std::uint32_t vertexArray = 0;
  std::uint32_t instanceBuffer = 0;
  std::uint32_t generation = 0;
  std::size_t capacity = 0;  // instances the buffer holds
};

struct MeshBatch {
  std::shared_ptr<Mesh> mesh;
  int materialKind = 0;  // Material::Kind()
  std::vector<MeshRenderer*> members;
  GpuBatchHandle gpu;
};

template <typename T>
class ComponentList {
 public:
  void Add(T& item) {
    if (item.slot_.index >= 0) return;
    item.slot_.index = static_cast<std::int32_t>(items_.size());
    items_.push_back(&item);
  }
  void Remove(T& item) {
    const std::int32_t index = item.slot_.index;
    if (index < 0) return;
    T* last = items_.back();
    items_[static_cast<std::size_t>(index)] = last;
    last->slot_.index = index;
    items_.pop_back();
    item.slot_.index = -1;
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

class RenderRegistry {
 public:
  static RenderRegistry& Get();

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  const std::vector<std::unique_ptr<MeshBatch>>& Batches() const { return batches_; }
  // Drops the batches nobody uses any more, their GPU objects with them.
  void PruneEmptyBatches();

  ComponentList<Camera> cameras;
  ComponentList<Light> lights;
  ComponentList<LineRenderer> lines;
  ComponentList<BlobShadow> shadows;

  // The size in pixels of the screen the cameras draw to; the renderer keeps it current,
  // headless runs keep the default.
  glm::ivec2 screenSize{1280, 720};

 private:
  struct KeyHash {
    std::size_t operator()(const std::pair<const Mesh*, int>& key) const {
      return std::hash<const void*>()(key.first) * 31u ^ static_cast<std::size_t>(key.second);
    }
  };
  void Erase(MeshBatch& batch);

  std::vector<std::unique_ptr<MeshBatch>> batches_;
  std::unordered_map<std::pair<const Mesh*, int>, MeshBatch*, KeyHash> byKey_;
};

}  // namespace engine
