#pragma once
// Mesh uploads and the vertex layouts shared by the instanced draws: per vertex a position,
// a normal and a colour; per instance a model matrix and a colour.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

struct InstanceData {
  Mat4 model;
  Vec4 color;
};

namespace gpu {
// Uploads the mesh if it has changed or lives in an earlier context.
void EnsureUploaded(const Mesh& mesh);
// In the bound vertex array: the mesh's buffers as attributes 0 to 2.
void BindMeshAttributes(const Mesh& mesh);
// In the bound vertex array: the instance buffer as attributes 3 to 7.
void BindInstanceAttributes(std::uint32_t buffer);
// Streams `count` instances into the buffer, growing it when needed.
void StreamInstances(std::uint32_t buffer, std::size_t& capacity, const InstanceData* data,
                     std::size_t count);
}  // namespace gpu

}  // namespace engine
