/*
 * Counts scene loads in the stored preferences and uses the count to decide when to look for a
 * newer version. OnCreate() adds this load before OnFirstFrame() tests the count, a delayed
 * CheckVersion() may then open the notice, and quitting sets the count back to 0.
 */
#include "game/menu/CheckForUpdate.h"

#include "engine/platform/UrlOpener.h"
#include "game/menu/GameLinks.h"
#include "game/menu/VersionManager.h"
#include "game/state/SharedPref.h"

namespace game {

SharedPref& CheckForUpdate::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}

void CheckForUpdate::OnCreate() {
  SharedPref& prefs = Prefs();
  prefs.SetInt(PrefKeys::NotificationCounter, prefs.GetInt(PrefKeys::NotificationCounter) + 1);
}

void CheckForUpdate::OnFirstFrame() {
  SharedPref& prefs = Prefs();
  if (prefs.GetInt(PrefKeys::NotificationCounter) == 1) {
    Invoke("CheckVersion", kCheckDelay, [this] { CheckVersion(); });
  }
  // The fourth load checks again and restarts the count at 1, so the next three loads count 2, 3,
  // 4. The test for 1 has to stay above this one, or the reset would schedule a second check in
  // the same frame.
  if (prefs.GetInt(PrefKeys::NotificationCounter) == 4) {
    Invoke("CheckVersion", kCheckDelay, [this] { CheckVersion(); });
    prefs.SetInt(PrefKeys::NotificationCounter, 1);
  }
}

void CheckForUpdate::OnApplicationQuit() { Prefs().SetInt(PrefKeys::NotificationCounter, 0); }

void CheckForUpdate::CheckVersion() {
  const VersionManager& versions = VersionManager::Instance();
  engine::SceneObject* panel = VersionUpdatePanel.Get();
  if (versions.HasReliableInfo() && versions.UpdateAvailable() && panel != nullptr)
    panel->SetActive(true);
}

void CheckForUpdate::CheckVersionYes() {
  if (engine::SceneObject* panel = VersionUpdatePanel.Get()) panel->SetActive(false);
  engine::UrlOpener::OpenUrl(storePage.empty() ? GameLinks::Instance().StorePage() : storePage);
}

void CheckForUpdate::CheckVersionLater() {
  if (engine::SceneObject* panel = VersionUpdatePanel.Get()) panel->SetActive(false);
}

}  // namespace game
