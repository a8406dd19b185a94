#pragma once
// The passenger factory of the gameplay scene: makes passengers as copies of the authored
// templates, men or women with even odds, and keeps every passenger it has made. The first
// template of each list is never drawn, so each list needs at least two entries; a shorter
// list is a content error, logged on the collector's first frame (once the scene is built),
// and the collector then makes no passengers at all.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CharachterController;

class CharactersCollector : public engine::Component {
 public:
  CharactersCollector() = default;
  CharactersCollector(const CharactersCollector& other);

  // A new passenger at the world origin, status Waiting, or nullptr (logged) when the
  // template lists cannot supply one.
  CharachterController* CreateCharacterObject();

  std::vector<engine::Ref<CharachterController>>& PassengerList() { return _passengerList; }
  const std::vector<engine::Ref<CharachterController>>& PassengerList() const {
    return _passengerList;
  }

  // What is wrong with the template lists, for the content loader; empty when they serve.
  std::string TemplateListError() const;

  void OnFirstFrame() override;

  // Authored passenger templates (objects outside the scene, or scene objects to copy).
  std::vector<engine::Ref<CharachterController>> charachterListMale;
  std::vector<engine::Ref<CharachterController>> charachterListFemale;

 private:
  std::vector<engine::Ref<CharachterController>> _passengerList;
};

}  // namespace game
