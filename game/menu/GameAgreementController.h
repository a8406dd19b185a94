#pragma once
// The start scene's privacy agreement. On the very first start the player sees the policy
// panel with a link to the policy, a check box and an accept button that works only while the
// box is ticked; accepting is stored and opens the main menu. Later starts skip the panel and
// show the loading screen at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace game {

class SharedPref;

class GameAgreementController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> PrivacyPanel;
  engine::Ref<engine::SceneObject> LoadingScreenPanel;
  engine::Ref<engine::Toggle> PrivacyToggleButton;
  // Null: the process-wide one.
  SharedPref* _prefController = nullptr;
  // Carries the accept button.
  engine::Ref<engine::SceneObject> PrivacyAcceptedBtn;

  void OnFirstFrame() override;

  // The check box's value-changed listener: the accept button works while it is ticked.
  void SetPrivacyAccepted();
  // The policy link: opens `link`.
  void readit(const std::string& link);
  // The accept button.
  void AgreePolicyBtn();
  // The loading screen's promotion: another game's store page.
  void LoadingAd();

 private:
  SharedPref& Prefs() const;
};

}  // namespace game
