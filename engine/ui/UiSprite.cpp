#include "engine/ui/UiSprite.h"

#include <stb_image.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<UiSprite> UiSprite::FromFile(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    LogError("Picture {} could not be read: {}", path, stbi_failure_reason());
    return std::nullopt;
  }
  auto texture = std::make_shared<UiTexture>();
  texture->width = width;
  texture->height = height;
  const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  texture->rgba.assign(pixels, pixels + bytes);
  stbi_image_free(pixels);
  return UiSprite{std::move(texture)};
}

UiSprite UiSprite::Solid(int width, int height, glm::u8vec4 rgba) {
  auto texture = std::make_shared<UiTexture>();
  texture->width = width;
  texture->height = height;
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  texture->rgba.reserve(count * 4u);
  for (std::size_t i = 0; i < count; ++i) {
    texture->rgba.insert(texture->rgba.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
  }
  return UiSprite{std::move(texture)};
}

}  // namespace engine
