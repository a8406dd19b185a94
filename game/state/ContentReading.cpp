/*
 * Turns JSON shapes that recur in content into engine values. The readers build on ContentFile's
 * typed getters, which check a value's kind, and add the checks on length and range; Fail throws,
 * so code after a failed check is not reached. The functions keep no state between calls, so their
 * order does not matter.
 */
#include "game/state/ContentReading.h"

#include <utility>

namespace game::content {

engine::Vec3 ReadVec3(const ContentFile& file, const ContentFile::Pointer& at) {
  const auto& value = file.At(at);
  if (!value.is_array() || value.size() != 3)
    file.Fail(at, "must be three numbers [x, y, z] in metres");
  // Reading through the element's own pointer makes a mistyped number report its own place, such
  // as /size/1, and not just the list.
  return {file.Float(at / 0), file.Float(at / 1), file.Float(at / 2)};
}

engine::Vec3 ReadSize(const ContentFile& file, const ContentFile::Pointer& at) {
  const engine::Vec3 size = ReadVec3(file, at);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
    file.Fail(at, "every edge must be longer than 0");
  return size;
}

engine::Vec4 ReadColor(const ContentFile& file, const ContentFile::Pointer& at) {
  const auto& value = file.At(at);
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    file.Fail(at, "must be a colour [r, g, b] or [r, g, b, a]");
  }
  // Starting from 1 makes a colour of three channels opaque: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6,
  // 1).
  engine::Vec4 color(1.0f);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const float channel = file.Float(at / i);
    if (channel < 0.0f || channel > 1.0f)
      file.Fail(at / i, "a colour channel must lie from 0 to 1");
    color[static_cast<glm::length_t>(i)] = channel;
  }
  return color;
}

float ReadPositive(const ContentFile& file, const ContentFile::Pointer& at) {
  const float value = file.Float(at);
  if (value <= 0.0f) file.Fail(at, "must be greater than 0");
  return value;
}

std::size_t ReadArraySize(const ContentFile& file, const ContentFile::Pointer& at) {
  const auto& value = file.At(at);
  if (!value.is_array()) file.Fail(at, "must be a list");
  return value.size();
}

bool OptionalBool(const ContentFile& file, const ContentFile::Pointer& at, bool otherwise) {
  // Only an absent field takes the fallback; one that is present with the wrong kind still fails
  // in Bool.
  return file.Json().contains(at) ? file.Bool(at) : otherwise;
}

int OptionalInt(const ContentFile& file, const ContentFile::Pointer& at, int otherwise) {
  return file.Json().contains(at) ? file.Int(at) : otherwise;
}

float OptionalFloat(const ContentFile& file, const ContentFile::Pointer& at, float otherwise) {
  return file.Json().contains(at) ? file.Float(at) : otherwise;
}

std::string OptionalString(const ContentFile& file, const ContentFile::Pointer& at,
                           std::string otherwise) {
  return file.Json().contains(at) ? file.String(at) : std::move(otherwise);
}

}  // namespace game::content
