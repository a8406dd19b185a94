#pragma once
// The four drivers the player can be: round portraits drawn once at start-up, head and
// shoulders on a coloured disc, each with its own skin, hair and shirt.

#include "engine/ui/UiSprite.h"

namespace game {

class AvatarPortrait {
 public:
  static constexpr int kCount = 4;
  static constexpr int kPixels = 128;

  // Avatar 1 to kCount; any other number draws avatar 1.
  static engine::UiSprite Draw(int avatar);
};

}  // namespace game
