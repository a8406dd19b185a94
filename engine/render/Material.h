#pragma once
// How a surface is shaded: named colour properties ("_Color" is the main colour) and
// whether it is lit. Shared between renderers: a colour set on a material shows on every
// renderer that uses it.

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

  explicit Material(std::string name = {}, Vec4 color = Vec4(1.0f),
                    Shading shading = Shading::Lit);

  const std::string& Name() const { return name_; }

  void SetColor(std::string_view property, Vec4 color);
  // The colour, or (0, 0, 0, 0) when the material has no such property.
  Vec4 GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;

  Vec4 Color() const { return mainColor_; }
  void Color(Vec4 color) { SetColor(kMainColor, color); }

  Shading GetShading() const { return shading_; }
  void SetShading(Shading shading) { shading_ = shading; }
  // Drawn after the opaque world, blended by its alpha.
  bool Transparent() const { return transparent_; }
  void Transparent(bool transparent) { transparent_ = transparent; }

 private:
  std::string name_;
  Vec4 mainColor_;
  std::vector<std::pair<std::string, Vec4>> colors_;
  Shading shading_;
  bool transparent_ = false;
};

}  // namespace engine
