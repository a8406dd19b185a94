#pragma once
// Fills what the world left empty with the camera's sky gradient and a glow around the
// sun; drawn after the opaque world at the far plane, so that only the uncovered pixels pay
// for it. Below the horizon the sky turns to one ground colour, which the camera's clear
// already gives: cells of the screen grid that see only that are left out.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkyColors.h"

namespace engine {

class SkyDrawer {
 public:
  SkyDrawer() = default;
  SkyDrawer(const SkyDrawer&) = delete;
  SkyDrawer& operator=(const SkyDrawer&) = delete;
  ~SkyDrawer();

  bool Build(bool openGlEs);
  void Draw(const RenderView& view, const SkyColors& sky);
  // How far below the horizon (the up component of a view direction) the sky is all ground.
  static constexpr float kGroundBelow = -0.125f;

 private:
  ShaderProgram program_;
  int inverseViewProjection_ = -1;
  int zenith_ = -1;
  int horizon_ = -1;
  int ground_ = -1;
  int toSun_ = -1;
  int sunColor_ = -1;
  std::uint32_t vertexArray_ = 0;
  std::uint32_t vertexBuffer_ = 0;
  std::uint32_t indexBuffer_ = 0;
  std::vector<glm::vec2> corners_;
  std::vector<std::uint8_t> sky_;  // per corner: sees more than the ground colour
  std::vector<std::uint32_t> indices_;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
