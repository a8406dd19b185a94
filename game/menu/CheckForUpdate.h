#pragma once
// The update notice of a scene. It is considered on the first load of its scene after the
// game starts and on every third load after that (loads 1, 4, 7, ...), 2 s after the load,
// and shows when the version service has named a newer version than the installed one. Its
// update button opens the game's store page.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SharedPref;

class CheckForUpdate : public engine::Component {
 public:
  // From the load to the check (game seconds).
  static constexpr float kCheckDelay = 2.0f;

  engine::Ref<engine::SceneObject> VersionUpdatePanel;
  // Null: the process-wide one.
  SharedPref* _prefController = nullptr;
  // Empty: the game's store page from its links.
  std::string storePage;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnApplicationQuit() override;

  void CheckVersion();
  // The notice's buttons.
  void CheckVersionYes();
  void CheckVersionLater();

 private:
  SharedPref& Prefs() const;
};

}  // namespace game
