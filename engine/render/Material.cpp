/*
 * Keeps named colours in a short list searched in order, with a second copy of the main colour so
 * that Color() needs no search.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Vec4 color, Shading shading, bool transparent)
    : name_(std::move(name)), mainColor_(color), shading_(shading), transparent_(transparent) {
  colors_.emplace_back(std::string(kMainColor), color);
}

void Material::SetColor(std::string_view property, Vec4 color) {
  // Both copies must change together, or Color() and GetColor would disagree.
  if (property == kMainColor) mainColor_ = color;
  for (auto& [name, value] : colors_) {
    if (name == property) {
      value = color;
      return;
    }
  }
  colors_.emplace_back(std::string(property), color);
}

Vec4 Material::GetColor(std::string_view property) const {
  for (const auto& [name, value] : colors_) {
    if (name == property) return value;
  }
  return Vec4(0.0f);
}

// Tells a missing property from one stored as (0, 0, 0, 0), which GetColor cannot.
bool Material::HasColor(std::string_view property) const {
  for (const auto& entry : colors_) {
    if (entry.first == property) return true;
  }
  return false;
}

}  // namespace engine
