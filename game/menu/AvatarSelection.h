#pragma once
// The new player's name and avatar. The panel opens by itself until the player has
// confirmed a name once; the menu's avatar button reopens it. The avatar is stored as soon
// as it is picked, the name when it is confirmed.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

namespace game {

class SharedPref;

class AvatarSelection : public engine::Component {
 public:
  static constexpr int kDefaultAvatar = 4;

  engine::Ref<engine::SceneObject> AvatarPanel;
  // What the player has typed as name.
  engine::Ref<engine::Text> UserName;
  // Shows the stored name outside the panel.
  engine::Ref<engine::InputField> PlayerName;
  engine::Ref<engine::Image> AvatarPic;
  // Entry k - 1 belongs to avatar k.
  std::array<engine::UiSprite, 4> Picture;
  std::array<engine::Ref<engine::SceneObject>, 4> PictureHighlighter;
  // Null: the process-wide one.
  SharedPref* _prefController = nullptr;
  // The panel's name field, filled with the stored name.
  engine::Ref<engine::InputField> _placeHolder;

  void OnFirstFrame() override;
  void ActiveAvatarPanel();
  void AvatarSelected(int index);
  void ContinueButton();
  void UpdateAvatar();

 private:
  SharedPref& Prefs() const;
};

}  // namespace game
