/*
 * Copies a mesh's CPU lists into one interleaved vertex buffer and one index buffer, and describes
 * those buffers, along with a separate per-instance buffer, to the bound vertex array.
 * EnsureUploaded has to run before BindMeshAttributes, because it creates the buffer names that
 * the latter reads from the mesh's handle. The handle's generation tells whether those names
 * belong to the current context, and its version whether their contents are current.
 * StreamInstances refills the instance buffer without touching the mesh.
 */
#include "engine/render/GpuMeshes.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine::gpu {

namespace {
// Colour shrinks from four floats to four bytes, so a vertex takes 12 + 12 + 4 = 28 bytes. The
// attribute offsets are taken from this struct, so a new member also needs its own attribute.
struct PackedVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 28);

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void EnsureUploaded(const Mesh& mesh) {
  GpuMeshHandle& gpu = mesh.Gpu();
  // Names from an earlier context mean nothing in this one, so they are overwritten rather than
  // deleted. Version 0 then marks the new buffers as unfilled.
  if (gpu.generation != gl::Generation()) {
    gl::GenBuffers(1, &gpu.vertexBuffer);
    gl::GenBuffers(1, &gpu.indexBuffer);
    gpu.generation = gl::Generation();
    gpu.uploadedVersion = 0;
  }
  // A mesh that was never given geometry still has version 0 and returns here, its buffers without
  // storage.
  if (gpu.uploadedVersion == mesh.Version()) return;
  // Kept between uploads: a mesh redrawn every frame costs no allocation once it is grown.
  static std::vector<PackedVertex> packed;
  packed.resize(mesh.VertexCount());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const Vec3& p = mesh.Vertices()[i];
    const Vec3& n = mesh.Normals()[i];
    const Vec4& c = mesh.Colors()[i];
    packed[i] = {
        {p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
  // Indices go in through the array target too: the element binding belongs to whichever
  // vertex array is bound, and uploading must not disturb it.
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.indexBuffer);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
  gpu.uploadedVersion = mesh.Version();
}

void BindMeshAttributes(const Mesh& mesh) {
  const GpuMeshHandle& gpu = mesh.Gpu();
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  // The vertex array itself records the element binding, while the array binding is captured by
  // each VertexAttribPointer call below.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          gl::Offset(offsetof(PackedVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          gl::Offset(offsetof(PackedVertex, normal)));
  gl::EnableVertexAttribArray(2);
  // GL_TRUE maps the bytes back to 0 to 1, undoing ToByte: 128 reads as about 0.502.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          gl::Offset(offsetof(PackedVertex, color)));
}

void BindInstanceAttributes(std::uint32_t buffer) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A matrix attribute fills four locations, one per column: column 2 is location 5 at byte offset
  // 32.
  for (GLuint column = 0; column < 4; ++column) {
    gl::EnableVertexAttribArray(3 + column);
    gl::VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            gl::Offset(sizeof(Vec4) * column));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    gl::VertexAttribDivisor(3 + column, 1);
  }
  gl::EnableVertexAttribArray(7);
  gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::Offset(offsetof(InstanceData, color)));
  gl::VertexAttribDivisor(7, 1);
}

void StreamInstances(std::uint32_t buffer, std::size_t& capacity, const InstanceData* data,
                     std::size_t count) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  // Capacity counts instances and belongs to the caller, who must keep it with its buffer. Growing
  // leaves headroom: 10 instances reserve 10 + 5 + 16 = 31.
  if (count > capacity) capacity = count + count / 2 + 16;
  // A fresh store each time, so that the driver need not wait for the last frame's draws.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(InstanceData)),
                    data);
}

}  // namespace engine::gpu
