#pragma once
// What the last frame cost the renderer.

#include <cstdint>

namespace engine {

struct RenderStats {
  std::uint32_t drawCalls = 0;
  std::uint32_t instances = 0;
  std::uint64_t triangles = 0;
  std::uint32_t culled = 0;
  // Our own per-frame work on the CPU: gathering, culling and packing instances, lines and
  // the interface (no driver time).
  double prepareMicroseconds = 0.0;
  // The whole frame's drawing on the calling thread, driver submission included.
  double frameMicroseconds = 0.0;
};

}  // namespace engine
