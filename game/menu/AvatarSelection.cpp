/*
 * Keeps the player's name and avatar number in the preferences and shows them in the menu. A new
 * choice is stored first and UpdateAvatar then redraws from the stored value, so picture and
 * highlight agree. The panel opens on the first frame until ContinueButton has recorded a login.
 */
#include "game/menu/AvatarSelection.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuShow.h"
#include "game/state/SharedPref.h"

namespace game {

SharedPref& AvatarSelection::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}

void AvatarSelection::OnFirstFrame() {
  SharedPref& prefs = Prefs();
  const auto& keys = prefs.PrefVar();
  if (prefs.GetBool(keys.LoggedIn())) {
    if (engine::InputField* name = PlayerName.Get())
      name->Content(prefs.GetString(keys.UserName()));
    menu_detail::Show(AvatarPanel, false);
  } else {
    menu_detail::Show(AvatarPanel, true);
  }
  // Written only when the key is missing, so an earlier choice survives, and before UpdateAvatar
  // reads it.
  if (!prefs.HasKey(keys.UserAvatarSelection()))
    prefs.SetInt(keys.UserAvatarSelection(), kDefaultAvatar);
  UpdateAvatar();
}

void AvatarSelection::UpdateAvatar() {
  SharedPref& prefs = Prefs();
  const int avatar = prefs.GetInt(prefs.PrefVar().UserAvatarSelection());
  // A stored 3 shows Picture[2] and lights highlighter 2; a stored 0 or 7 shows Picture[0] and
  // lights none.
  const bool known = avatar >= 1 && avatar <= 4;
  if (engine::Image* pic = AvatarPic.Get())
    pic->Sprite(Picture[known ? static_cast<std::size_t>(avatar - 1) : 0]);
  for (std::size_t i = 0; i < PictureHighlighter.size(); ++i) {
    menu_detail::Show(PictureHighlighter[i], known && static_cast<int>(i) == avatar - 1);
  }
  if (engine::InputField* field = _placeHolder.Get())
    field->Content(prefs.GetString(prefs.PrefVar().UserName()));
}

void AvatarSelection::ActiveAvatarPanel() {
  menu_detail::Show(AvatarPanel, true);
  UpdateAvatar();
}

void AvatarSelection::AvatarSelected(int index) {
  Prefs().SetInt(Prefs().PrefVar().UserAvatarSelection(), index);
  UpdateAvatar();
}

void AvatarSelection::ContinueButton() {
  const engine::Text* typed = UserName.Get();
  // This check and the avatar check below come before the first write, so a refused press stores
  // nothing and leaves the panel open.
  if (typed == nullptr || typed->Content().empty()) return;
  SharedPref& prefs = Prefs();
  const auto& keys = prefs.PrefVar();
  if (prefs.GetInt(keys.UserAvatarSelection()) <= 0) return;
  menu_detail::Show(AvatarPanel, false);
  prefs.SetString(keys.UserName(), typed->Content());
  if (engine::InputField* name = PlayerName.Get()) name->Content(prefs.GetString(keys.UserName()));
  prefs.SetBool(keys.LoggedIn(), true);
}

}  // namespace game
