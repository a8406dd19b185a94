// The name and avatar panel: opens by itself until a name is confirmed, the avatar stored at
// once, the name on confirmation, and an unknown stored avatar shown as the first picture.

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "game/menu/AvatarSelection.h"

namespace game {
namespace {

class AvatarSelectionTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    for (int i = 0; i < 4; ++i)
      pictures[static_cast<std::size_t>(i)] = engine::UiSprite::Solid(10 + i, 1, {1, 2, 3, 255});
  }
  // The menu with its avatar panel, wired the way the menu scene wires it.
  AvatarSelection& Open() {
    OpenMenu();
    engine::Scene& scene = Engine().ActiveScene();
    auto& holder = scene.CreateObject("Avatars");
    AvatarSelection& avatars = holder.AddComponent<AvatarSelection>();
    avatars.AvatarPanel = scene.CreateObject("AvatarPanel", &holder);
    avatars.AvatarPanel->SetActive(false);
    avatars.UserName = scene.CreateObject("Typed", &holder).AddComponent<engine::Text>();
    avatars.PlayerName =
        scene.CreateObject("PlayerName", &holder).AddComponent<engine::InputField>();
    avatars._placeHolder =
        scene.CreateObject("NameField", &holder).AddComponent<engine::InputField>();
    avatars.AvatarPic = scene.CreateObject("AvatarPic", &holder).AddComponent<engine::Image>();
    avatars.Picture = pictures;
    for (auto& mark : avatars.PictureHighlighter) mark = scene.CreateObject("Mark", &holder);
    Menu()._avatarPanel = avatars;
    Engine().RunFrame(0.02f);
    return avatars;
  }
  static int Marked(const AvatarSelection& avatars) {
    int marked = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      if (Shown(avatars.PictureHighlighter[i])) marked = marked == 0 ? static_cast<int>(i) + 1 : -1;
    }
    return marked;
  }
  std::array<engine::UiSprite, 4> pictures;
};

TEST_F(AvatarSelectionTest, ANewPlayerConfirmsANameOnceAndLaterMenusKeepThePanelClosed) {
  AvatarSelection& avatars = Open();
  EXPECT_TRUE(Shown(avatars.AvatarPanel));
  EXPECT_EQ(Prefs().GetInt(Keys().UserAvatarSelection()), 4);
  EXPECT_EQ(Marked(avatars), 4);
  EXPECT_EQ(Must(avatars.AvatarPic.Get()).Sprite(), pictures[3]);
  EXPECT_EQ(Must(avatars._placeHolder.Get()).Content(), "");

  avatars.AvatarSelected(2);  // stored before the player confirms
  EXPECT_EQ(Prefs().GetInt(Keys().UserAvatarSelection()), 2);
  EXPECT_EQ(Marked(avatars), 2);
  avatars.ContinueButton();  // no name typed yet
  EXPECT_TRUE(Shown(avatars.AvatarPanel));
  EXPECT_FALSE(Prefs().HasKey(Keys().LoggedIn()));

  Must(avatars.UserName.Get()).Content(" Ana ");
  avatars.ContinueButton();
  EXPECT_FALSE(Shown(avatars.AvatarPanel));
  EXPECT_EQ(Prefs().GetString(Keys().UserName()), " Ana ") << "the name is not trimmed";
  EXPECT_TRUE(Prefs().GetBool(Keys().LoggedIn()));
  EXPECT_EQ(Must(avatars.PlayerName.Get()).Content(), " Ana ");

  AvatarSelection& later = Open();
  EXPECT_FALSE(Shown(later.AvatarPanel));
  EXPECT_EQ(Must(later.PlayerName.Get()).Content(), " Ana ");
  EXPECT_EQ(Marked(later), 2);
  // The menu's avatar button opens it again, with the stored name in the field.
  Menu()._btnShowAvtarCall();
  EXPECT_TRUE(Shown(later.AvatarPanel));
  EXPECT_EQ(Must(later._placeHolder.Get()).Content(), " Ana ");
}

TEST_F(AvatarSelectionTest, AnUnknownStoredAvatarShowsTheFirstPictureUnmarked) {
  Prefs().SetInt(Keys().UserAvatarSelection(), 7);
  AvatarSelection& avatars = Open();
  EXPECT_EQ(Prefs().GetInt(Keys().UserAvatarSelection()), 7);
  EXPECT_EQ(Must(avatars.AvatarPic.Get()).Sprite(), pictures[0]);
  EXPECT_EQ(Marked(avatars), 0);
  // A stored 0 refuses the confirmation even with a name.
  avatars.AvatarSelected(0);
  Must(avatars.UserName.Get()).Content("Ana");
  avatars.ContinueButton();
  EXPECT_TRUE(Shown(avatars.AvatarPanel));
  EXPECT_FALSE(Prefs().GetBool(Keys().LoggedIn()));
}

}  // namespace
}  // namespace game
