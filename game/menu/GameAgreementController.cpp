/*
 * Chooses between the policy panel and the loading screen from one stored flag. On a first start
 * the check box drives the accept button through SetPrivacyAccepted(), and AgreePolicyBtn() stores
 * the flag and loads the menu. With the flag already set, only the panels are switched here and no
 * scene is loaded.
 */
#include "game/menu/GameAgreementController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/menu/GameLinks.h"
#include "game/menu/MenuToast.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}
}  // namespace

SharedPref& GameAgreementController::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}

void GameAgreementController::OnFirstFrame() {
  SharedPref& prefs = Prefs();
  if (prefs.GetBool(prefs.PrefVar().IsPrivacyAccepted())) {
    Show(LoadingScreenPanel, true);
    Show(PrivacyPanel, false);
    return;
  }
  if (engine::Toggle* box = PrivacyToggleButton.Get()) box->IsOn(false);
  // Derives the button's state directly, so that it starts disabled without depending on a change
  // event from the box, and before the button is shown.
  SetPrivacyAccepted();
  Show(PrivacyAcceptedBtn, true);
  Show(LoadingScreenPanel, false);
  Show(PrivacyPanel, true);
}

void GameAgreementController::SetPrivacyAccepted() {
  engine::SceneObject* carrier = PrivacyAcceptedBtn.Get();
  if (carrier == nullptr) return;
  auto* button = carrier->GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::LogWarning("privacy: '{}' carries no button", carrier->Name());
    return;
  }
  const engine::Toggle* box = PrivacyToggleButton.Get();
  // A missing check box counts as not ticked, so the accept button then stays off.
  button->Interactable(box != nullptr && box->IsOn());
}

void GameAgreementController::readit(const std::string& link) {
  MenuToast::Open(link, MenuToast::kOpeningPolicy);
}

void GameAgreementController::AgreePolicyBtn() {
  Show(PrivacyPanel, false);
  Show(LoadingScreenPanel, true);
  SharedPref& prefs = Prefs();
  // Written before the scene load, so the next start finds the flag set.
  prefs.SetBool(prefs.PrefVar().IsPrivacyAccepted(), true);
  GetEngine().LoadScene(kMenuScene.buildIndex);
}

void GameAgreementController::LoadingAd() {
  engine::UrlOpener::OpenUrl(GameLinks::Instance().PromotionPage());
}

}  // namespace game
