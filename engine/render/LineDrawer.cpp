/*
 * Turns each line's points into a triangle strip with two vertices per point, and draws the strips
 * one call at a time. Build must succeed before Draw, which walks the registered lines, skips
 * those that cannot show, and has Upload refresh a line's buffer just before its draw call. Upload
 * compares the generation and version in the line's handle, so an unchanged line costs no
 * rebuilding. The scratch vertex list is shared by all lines and refilled for each upload.
 */
#include "engine/render/LineDrawer.h"

#include <chrono>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/GlApi.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shaders.h"

namespace engine {

bool LineDrawer::Build(bool openGlEs) {
  // On failure the uniform locations are not looked up and model_ and orthographic_ keep their
  // values.
  if (!program_.Build("line", shaders::kLineVertex, shaders::kWorldFragment, openGlEs,
                      shaders::kWorldPrelude, shaders::kFogPrelude))
    return false;
  uniforms_.Find(program_);
  model_ = program_.Uniform("uModel");
  orthographic_ = program_.Uniform("uOrthographic");
  return true;
}

void LineDrawer::Upload(LineRenderer& line) {
  GpuLineHandle& gpu = line.Gpu();
  // The attribute layout is recorded once per context in the line's own vertex array, so later
  // uploads touch just the buffer. Capacity goes back to 0 because the new buffer has no storage
  // yet, which forces the allocation below.
  if (gpu.generation != gl::Generation()) {
    gl::GenVertexArrays(1, &gpu.vertexArray);
    gl::GenBuffers(1, &gpu.vertexBuffer);
    gl::BindVertexArray(gpu.vertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            gl::Offset(offsetof(RibbonVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            gl::Offset(offsetof(RibbonVertex, tangent)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                            gl::Offset(offsetof(RibbonVertex, offset)));
    gl::BindVertexArray(0);
    gpu.generation = gl::Generation();
    gpu.uploadedVersion = 0;
    gpu.capacity = 0;
  }
  // The version covers points and widths. Material, layer and transform are read at draw time, so
  // changing them needs no upload. A line's version starts at 1, so a fresh handle never matches.
  if (gpu.uploadedVersion == line.Version()) return;
  const std::vector<Vec3>& points = line.Positions();
  const std::size_t n = points.size();
  // Widths run along the line's length.
  float total = 0.0f;
  for (std::size_t i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
  vertices_.clear();
  float along = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::length(points[i] - points[i - 1]);
    // The tangent spans both neighbours, which shares a bend between its two segments; an end
    // point stands in for its missing neighbour. For points (0,0,0), (1,0,0), (1,0,1) the middle
    // tangent is (1,0,1) before normalizing.
    const Vec3 before = points[i > 0 ? i - 1 : i];
    const Vec3 after = points[i + 1 < n ? i + 1 : i];
    Vec3 tangent = after - before;
    // Coinciding neighbours give a zero vector, which normalize would turn into NaN. The limit is
    // on the squared length, so it means a length of 1e-6.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = kForward;
    // When all points coincide the total is 0 and the start width is used. With points at 0, 1 and
    // 4 along the line and widths 2 to 1, the middle one has t = 0.25, width 1.75 and half 0.875.
    const float t = total > 0.0f ? along / total : 0.0f;
    const float half = 0.5f * glm::mix(line.StartWidth(), line.EndWidth(), t);
    // Both vertices sit on the point itself and differ just in the sign of the offset, the side
    // they are to be moved to. Their alternating order forms the strip.
    vertices_.push_back({points[i], glm::normalize(tangent), half});
    vertices_.push_back({points[i], glm::normalize(tangent), -half});
  }
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  // Half as much again is reserved, so a line that gains points one by one does not reallocate
  // each time: 10 vertices reserve room for 15.
  if (vertices_.size() > gpu.capacity) {
    gpu.capacity = vertices_.size() + vertices_.size() / 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.capacity * sizeof(RibbonVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(vertices_.size() * sizeof(RibbonVertex)),
                    vertices_.data());
  gpu.uploadedVersion = line.Version();
}

void LineDrawer::Draw(const RenderView& view, RenderStats& stats) {
  // State is set up at the first line that passes the tests, so a view without lines leaves the GL
  // state alone.
  bool programSet = false;
  for (LineRenderer* line : RenderRegistry::Get().lines.Items()) {
    if (line->PositionCount() < 2 || !line->SharedMaterial()) continue;
    // Layer 3 needs bit 3 of the mask. Line layers are kept within 0 to 31, so the shift stays in
    // range.
    if (((view.cullingMask >> static_cast<unsigned>(line->Layer())) & 1u) == 0u) continue;
    if (!programSet) {
      program_.Use();
      uniforms_.Apply(view);
      gl::Uniform1f(orthographic_, view.orthographic ? 1.0f : 0.0f);
      // A ribbon has to show whichever way its strip winds on screen.
      gl::Disable(GL_CULL_FACE);
      programSet = true;
    }
    const auto start = std::chrono::steady_clock::now();
    Upload(*line);
    stats.prepareMicroseconds +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // World-space points are already placed, so the object's transform must not move them again.
    const Mat4 model = line->UseWorldSpace() ? Mat4(1.0f) : line->GetTransform().LocalToWorld();
    gl::UniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    const Vec4 color = line->SharedMaterial()->Color();
    gl::Uniform4f(uniforms_.materialColor, color.r, color.g, color.b, color.a);
    const bool blend = color.a < 1.0f;
    if (blend) {
      gl::Enable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    gl::BindVertexArray(line->Gpu().vertexArray);
    // Four points make 8 strip vertices and 2 * 3 = 6 triangles.
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, line->PositionCount() * 2);
    if (blend) gl::Disable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::uint64_t>(line->PositionCount() - 1) * 2;
  }
  if (programSet) {
    gl::BindVertexArray(0);
    gl::Enable(GL_CULL_FACE);
  }
}

}  // namespace engine
