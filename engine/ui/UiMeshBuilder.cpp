/*
 * Turns rectangles and fans into vertices, indices and commands at the end of a draw list. An add
 * first drops geometry that would not show, then lets Begin open a command or extend the last one,
 * then appends its data. Begin has to run before the indices are pushed, since it takes their
 * present count as firstIndex. Hidden tests with y up, and the flip to y down comes as positions
 * are written.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::u8vec4 ToColorBytes(Vec4 color) {
  // The added 0.5 makes the truncating conversion round to nearest: 0.78 becomes 198.9, then
  // 199.4, and is stored as 199. Clamping first keeps the result within a byte.
  const Vec4 scaled = glm::clamp(color, Vec4(0.0f), Vec4(1.0f)) * 255.0f + 0.5f;
  return glm::u8vec4(scaled);
}

UiMeshBuilder::UiMeshBuilder(UiDrawList& out, Vec2 screenPixels)
    : out_(out), screen_(screenPixels) {}

bool UiMeshBuilder::Hidden(Rect bounds) const {
  if (!clip_) return false;
  const Rect visible = clip_->Intersect(bounds);
  return visible.width <= 0.0f || visible.height <= 0.0f;
}

void UiMeshBuilder::Begin(const UiTexture* texture, std::uint32_t indexCount) {
  glm::ivec4 clip{0, 0, 0, 0};
  if (clip_) {
    // Window pixels, y down, whole pixels covering the clip.
    const float left = std::floor(clip_->x);
    // The flip swaps the edges, so the clip's upper y gives the top. On a screen 600 high, a clip
    // from y 100.5 to 300.5 gives top 299 and bottom 500.
    const float top = std::floor(screen_.y - clip_->Max().y);
    const float right = std::ceil(clip_->Max().x);
    const float bottom = std::ceil(screen_.y - clip_->y);
    // At least one pixel each way, because a zero size in a command means no clip.
    clip = glm::ivec4(left, top, std::max(right - left, 1.0f), std::max(bottom - top, 1.0f));
  }
  if (!out_.commands.empty()) {
    UiDrawCommand& last = out_.commands.back();
    // Just the last command is compared, as joining an earlier one would change the drawing order.
    if (last.texture == texture && last.clip == clip) {
      last.indexCount += indexCount;
      return;
    }
  }
  UiDrawCommand command;
  command.texture = texture;
  command.firstIndex = static_cast<std::uint32_t>(out_.indices.size());
  command.indexCount = indexCount;
  command.clip = clip;
  out_.commands.push_back(command);
}

void UiMeshBuilder::AddQuad(const UiTexture* texture, Rect screen, Vec2 uvMin, Vec2 uvMax,
                            Vec4 color) {
  if (screen.width <= 0.0f || screen.height <= 0.0f || color.a <= 0.0f) return;
  if (turn_ != 0.0f) {
    // A turned quad is a fan of its four turned corners.
    const Vec2 corners[4] = {
        {screen.x, screen.Max().y}, screen.Max(), {screen.Max().x, screen.y}, screen.Min()};
    const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddFan(texture, corners, uvs, color);
    return;
  }
  if (Hidden(screen)) return;
  Begin(texture, 6);
  const auto base = static_cast<std::uint32_t>(out_.vertices.size());
  const glm::u8vec4 bytes = ToColorBytes(color);
  const float top = screen_.y - screen.Max().y;
  const float bottom = screen_.y - screen.y;
  out_.vertices.push_back({{screen.x, top}, uvMin, bytes});
  out_.vertices.push_back({{screen.Max().x, top}, {uvMax.x, uvMin.y}, bytes});
  out_.vertices.push_back({{screen.Max().x, bottom}, uvMax, bytes});
  out_.vertices.push_back({{screen.x, bottom}, {uvMin.x, uvMax.y}, bytes});
  // Two triangles share the diagonal from top-left to bottom-right, and base shifts them to this
  // quad's vertices.
  for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) out_.indices.push_back(base + index);
}

void UiMeshBuilder::AddFan(const UiTexture* texture, std::span<const Vec2> points,
                           std::span<const Vec2> uvs, Vec4 color) {
  if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0.0f) return;
  Vec2 low = Turned(points[0]);
  Vec2 high = low;
  // The bounds come from the turned points, because the clip has to be tested against where the
  // shape ends up.
  for (Vec2 point : points) {
    low = glm::min(low, Turned(point));
    high = glm::max(high, Turned(point));
  }
  if (Hidden(Rect::FromMinMax(low, high))) return;
  // Five points give 3 triangles and 9 indices: 0-1-2, 0-2-3 and 0-3-4. The size check above keeps
  // this unsigned subtraction from wrapping.
  const auto triangles = static_cast<std::uint32_t>(points.size() - 2);
  Begin(texture, triangles * 3);
  const auto base = static_cast<std::uint32_t>(out_.vertices.size());
  const glm::u8vec4 bytes = ToColorBytes(color);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 point = Turned(points[i]);
    out_.vertices.push_back({{point.x, screen_.y - point.y}, uvs[i], bytes});
  }
  for (std::uint32_t i = 1; i <= triangles; ++i) {
    out_.indices.push_back(base);
    out_.indices.push_back(base + i);
    out_.indices.push_back(base + i + 1);
  }
}

}  // namespace engine
