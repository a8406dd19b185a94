#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// The texture coordinates of a screen point inside `screen`, on the sprite's part `uv`
// (whose y runs down the picture while the screen's runs up).
Vec2 UvAt(Vec2 point, Rect screen, Rect uv) {
  const Vec2 t = (point - screen.Min()) / glm::max(screen.Size(), Vec2(1e-6f));
  return {uv.x + t.x * uv.width, uv.y + (1.0f - t.y) * uv.height};
}

float Wrap(float angle) {
  angle = std::fmod(angle, kTurn);
  return angle < 0.0f ? angle + kTurn : angle;
}

}  // namespace

void Image::FillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const {
  const UiTexture* texture = sprite_.texture.get();
  Rect uv = sprite_.uv;
  if (texture == nullptr) {
    const FontAtlas& atlas = FontAtlas::Shared();
    texture = &atlas.Texture();
    uv = Rect{atlas.WhiteUv().x, atlas.WhiteUv().y, 0.0f, 0.0f};
  }
  const Rect screen = placement.WorldRect();
  if (type_ != ImageType::Filled) {
    mesh.AddQuad(texture, screen, uv.Min(), uv.Max(), DrawnColor());
  } else if (fillMethod_ == FillMethod::Radial360) {
    PopulatePie(mesh, screen, texture, uv);
  } else {
    PopulateBar(mesh, screen, texture, uv);
  }
}

void Image::PopulateBar(UiMeshBuilder& mesh, Rect screen, const UiTexture* texture, Rect uv) const {
  Vec2 low = screen.Min();
  Vec2 high = screen.Max();
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  const float length = (high[axis] - low[axis]) * fillAmount_;
  if (fillOrigin_ == 0) {
    high[axis] = low[axis] + length;
  } else {
    low[axis] = high[axis] - length;
  }
  const Vec2 uvLow = UvAt({low.x, high.y}, screen, uv);
  const Vec2 uvHigh = UvAt({high.x, low.y}, screen, uv);
  mesh.AddQuad(texture, Rect::FromMinMax(low, high), uvLow, uvHigh, DrawnColor());
}

void Image::PopulatePie(UiMeshBuilder& mesh, Rect screen, const UiTexture* texture, Rect uv) const {
  if (fillAmount_ <= 0.0f) return;
  const Vec2 centre = screen.Center();
  const Vec2 half = screen.Size() * 0.5f;
  // The point where a ray from the centre at `angle` leaves the rectangle.
  auto edge = [&](float angle) {
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e30f;
    const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e30f;
    return centre + direction * std::min(tx, ty);
  };
  static constexpr std::array<float, 4> kOriginAngles = {
      -0.25f * kTurn, 0.0f, 0.25f * kTurn, 0.5f * kTurn};  // bottom, right, top, left
  const float start = kOriginAngles[static_cast<std::size_t>(std::clamp(fillOrigin_, 0, 3))];
  const float sign = clockwise_ ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * kTurn;

  // The sweep's corners, by how far round the sweep they come.
  std::vector<float> steps{0.0f};
  for (Vec2 corner : {screen.Max(), Vec2{screen.x, screen.Max().y}, screen.Min(),
                      Vec2{screen.Max().x, screen.y}}) {
    const Vec2 offset = corner - centre;
    const float along = Wrap(sign * (std::atan2(offset.y, offset.x) - start));
    if (along > 0.0f && along < sweep) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);

  std::vector<Vec2> points{centre};
  for (float step : steps) points.push_back(edge(start + sign * step));
  std::vector<Vec2> uvs;
  uvs.reserve(points.size());
  for (Vec2 point : points) uvs.push_back(UvAt(point, screen, uv));
  mesh.AddFan(texture, points, uvs, DrawnColor());
}

}  // namespace engine
