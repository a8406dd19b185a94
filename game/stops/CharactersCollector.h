#pragma once
// The passenger factory of the gameplay scene: makes passengers as copies of the authored
// templates, men or women with even odds, and keeps every passenger it has made. The first
// template of each list is never drawn, so each list needs at least two entries; a shorter
// list is a content error, logged on the collector's first frame (once the scene is built),
// and the collector then makes no passengers at all.
// Passengers the director is done with are retired rather than destroyed: each is kept,
// hidden, with the copies of its template, and handed out again when its template is next
// drawn, so that trips after the first make no new objects. A few copies of each template
// are made on the first frame for the same reason.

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

  // Copies of each drawable template made on the first frame: a trip in free mode has at
  // most four passengers alive (two delivered, two waiting).
  static constexpr int kSparesPerTemplate = 2;

  // A new passenger at the world origin, status Waiting, or nullptr (logged) when the
  // template lists cannot supply one.
  CharachterController* CreateCharacterObject();
  // Hides a passenger the director is done with and keeps it for a later draw of its
  // template; one that is no copy of a template is destroyed. The caller takes it off
  // PassengerList.
  void Retire(CharachterController& passenger);
  // Hidden passengers kept for later draws, all templates together.
  std::size_t SpareCount() const;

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
  // The template at a slot: the men's first, then the women's.
  const CharachterController* TemplateAt(std::size_t slot) const;
  CharachterController* MakeCopy(std::size_t slot);

  std::vector<engine::Ref<CharachterController>> _passengerList;
  // Per template slot, its hidden copies waiting to be handed out.
  std::vector<std::vector<engine::Ref<CharachterController>>> spares_;
};

}  // namespace game
