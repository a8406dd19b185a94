/*
 * Turns an image into quads or a triangle fan for the mesh builder. Populate settles the texture
 * and its part first, then picks one of four shapes: a plain quad, a nine-cell frame, a cut bar or
 * a pie. The frame is worked out in the rectangle's local units and moved to the screen cell by
 * cell, while the bar and the pie work straight on the screen rectangle. Those two take their
 * texture coordinates from the full rectangle, so a partial fill uncovers the picture instead of
 * squeezing it.
 */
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
  // The lower bound on the size avoids a division by zero for a flat rectangle. A point on the top
  // edge has t.y = 1 and so gets uv.y, the picture's first row.
  const Vec2 t = (point - screen.Min()) / glm::max(screen.Size(), Vec2(1e-6f));
  return {uv.x + t.x * uv.width, uv.y + (1.0f - t.y) * uv.height};
}

float Wrap(float angle) {
  // fmod keeps the sign of its first argument, so a negative remainder needs a whole turn added:
  // -0.25 turn becomes 0.75 turn.
  angle = std::fmod(angle, kTurn);
  return angle < 0.0f ? angle + kTurn : angle;
}

}  // namespace

// The pie relies on this range to sweep at most one turn, and the bar to stay inside its
// rectangle.
void Image::FillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const {
  const UiTexture* texture = sprite_.texture.get();
  Rect uv = sprite_.uv;
  if (texture == nullptr) {
    const FontAtlas& atlas = FontAtlas::Shared();
    texture = &atlas.Texture();
    // A part of zero size makes every corner sample the same white point, so that only the drawn
    // colour shows.
    uv = Rect{atlas.WhiteUv().x, atlas.WhiteUv().y, 0.0f, 0.0f};
  }
  const Rect screen = placement.WorldRect();
  // Slicing needs the sprite's own texture and a border. A Sliced image lacking either is drawn as
  // a plain quad by the next branch.
  if (type_ == ImageType::Sliced && texture == sprite_.texture.get() &&
      sprite_.border != Vec4(0.0f)) {
    PopulateSliced(mesh, placement, texture);
  } else if (type_ != ImageType::Filled) {
    mesh.AddQuad(texture, screen, uv.Min(), uv.Max(), DrawnColor());
  } else if (fillMethod_ == FillMethod::Radial360) {
    PopulatePie(mesh, screen, texture, uv);
  } else {
    PopulateBar(mesh, screen, texture, uv);
  }
}

void Image::PopulateSliced(UiMeshBuilder& mesh, const UiPlacement& placement,
                           const UiTexture* texture) const {
  const Rect uv = sprite_.uv;
  const Vec2 pixels =
      Vec2(static_cast<float>(texture->width), static_cast<float>(texture->height)) * uv.Size();
  const Rect local = placement.rect;
  // Borders shrink together when the rectangle is smaller than both of them.
  const Vec2 total{sprite_.border.x + sprite_.border.z, sprite_.border.y + sprite_.border.w};
  // With borders of 20 and 20 in a rectangle 30 wide, fit is 30 / 40 = 0.75: each border shrinks
  // to 15 and the middle column gets no width. A roomy rectangle gives 1, which leaves the borders
  // at full size.
  const Vec2 fit = glm::min(Vec2(1.0f), local.Size() / glm::max(total, Vec2(1e-6f)));
  const float xs[4] = {local.x, local.x + sprite_.border.x * fit.x,
                       local.Max().x - sprite_.border.z * fit.x, local.Max().x};
  const float ys[4] = {local.y, local.y + sprite_.border.y * fit.y,
                       local.Max().y - sprite_.border.w * fit.y, local.Max().y};
  // Texture coordinates run down the picture: its bottom border is at the high v.
  const float us[4] = {uv.x, uv.x + sprite_.border.x / pixels.x * uv.width,
                       uv.Max().x - sprite_.border.z / pixels.x * uv.width, uv.Max().x};
  const float vs[4] = {uv.Max().y, uv.Max().y - sprite_.border.y / pixels.y * uv.height,
                       uv.y + sprite_.border.w / pixels.y * uv.height, uv.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect cell = Rect::FromMinMax(placement.ToWorld({xs[column], ys[row]}),
                                         placement.ToWorld({xs[column + 1], ys[row + 1]}));
      // Rows go up the screen while vs falls, so vs[row + 1] is the smaller v and belongs to the
      // cell's upper edge.
      mesh.AddQuad(texture, cell, {us[column], vs[row + 1]}, {us[column + 1], vs[row]},
                   DrawnColor());
    }
  }
}

void Image::PopulateBar(UiMeshBuilder& mesh, Rect screen, const UiTexture* texture, Rect uv) const {
  Vec2 low = screen.Min();
  Vec2 high = screen.Max();
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  // At an amount of 0.25, a bar 200 wide keeps 50: the first 50 from the low side for origin 0,
  // the last 50 for any other origin.
  const float length = (high[axis] - low[axis]) * fillAmount_;
  if (fillOrigin_ == 0) {
    high[axis] = low[axis] + length;
  } else {
    low[axis] = high[axis] - length;
  }
  // The smaller v lies at the top of the screen, so the low texture corner comes from the
  // upper-left point and the high one from the lower-right.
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
    // A ray almost parallel to an axis never reaches that pair of sides; the huge distance lets
    // the other axis win the minimum.
    const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e30f;
    const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e30f;
    return centre + direction * std::min(tx, ty);
  };
  static constexpr std::array<float, 4> kOriginAngles = {-0.25f * kTurn, 0.0f, 0.25f * kTurn,
                                                         0.5f * kTurn};  // bottom, right, top, left
  const float start = kOriginAngles[static_cast<std::size_t>(std::clamp(fillOrigin_, 0, 3))];
  const float sign = clockwise_ ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * kTurn;

  // The sweep's corners, by how far round the sweep they come.
  std::vector<float> steps{0.0f};
  for (Vec2 corner : {screen.Max(), Vec2{screen.x, screen.Max().y}, screen.Min(),
                      Vec2{screen.Max().x, screen.y}}) {
    const Vec2 offset = corner - centre;
    // Measured from the start in the direction of the fill. For a square filled clockwise from the
    // bottom, the lower-left corner comes at 45 degrees, the upper-left at 135, the upper-right at
    // 225 and the lower-right at 315. An amount of 0.5 sweeps 180 degrees and so takes in the two
    // left corners.
    const float along = Wrap(sign * (std::atan2(offset.y, offset.x) - start));
    // Corners exactly at the start or the end are left out, since those two steps are in the list
    // anyway.
    if (along > 0.0f && along < sweep) steps.push_back(along);
  }
  // A fan needs its rim points in order round the centre, and the corners were not visited in
  // sweep order.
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
