#pragma once
// How a surface is shaded: named colour properties ("_Color" is the main colour), whether
// it is lit and whether it is blended. Shared between renderers: a colour set on a material
// shows on every renderer that uses it at once. Shading and blending are fixed when it is
// made, as they decide which batch its renderers are drawn in.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Shading : std::int32_t { Lit = 0, Unlit = 1 };

class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";

  explicit Material(std::string name = {}, Vec4 color = Vec4(1.0f), Shading shading = Shading::Lit,
                    bool transparent = false);

  const std::string& Name() const { return name_; }

  void SetColor(std::string_view property, Vec4 color);
  // The colour, or (0, 0, 0, 0) when the material has no such property.
  Vec4 GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;

  Vec4 Color() const { return mainColor_; }
  void Color(Vec4 color) { SetColor(kMainColor, color); }

  Shading GetShading() const { return shading_; }
  // Drawn after the opaque world, blended by its alpha.
  bool Transparent() const { return transparent_; }
  // Shading and blending in one number: materials of one kind draw in one batch.
  int Kind() const { return static_cast<int>(shading_) * 2 + (transparent_ ? 1 : 0); }

 private:
  std::string name_;
  Vec4 mainColor_;
  std::vector<std::pair<std::string, Vec4>> colors_;
  Shading shading_;
  bool transparent_;
};

}  // namespace engine
