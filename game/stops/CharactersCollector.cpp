/*
 * Hands out passengers and takes them back through one stack of hidden copies per template. Both
 * template lists share a single slot numbering, the men's entries first and the women's after
 * them, and the slot stamped on a copy tells Retire which stack it returns to.
 * CreateCharacterObject draws a slot, pops a spare or instantiates the template, and records the
 * passenger in _passengerList. The stacks exist only once OnFirstFrame has found the lists in
 * order; until then a draw makes a copy and Retire destroys it.
 */
#include "game/stops/CharactersCollector.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/stops/CharachterController.h"

namespace game {

namespace {

constexpr int kMen = 1;
constexpr int kWomen = 2;

// Empty entries are reported before length: three entries with one dead give "has 1 empty entry of
// 3". A list with no entries has no dead ones either, so it falls through to "holds 0 entries".
std::string ListError(const char* which,
                      const std::vector<engine::Ref<CharachterController>>& list) {
  std::size_t live = 0;
  for (const auto& entry : list) {
    if (entry) ++live;
  }
  if (live == list.size() && list.size() >= 2) return {};
  if (live != list.size()) {
    return fmt::format("the {} passenger template list has {} empty entr{} of {}", which,
                       list.size() - live, list.size() - live == 1 ? "y" : "ies", list.size());
  }
  return fmt::format(
      "the {} passenger template list holds {} entr{}; it needs at least two, since its "
      "first entry is never drawn",
      which, list.size(), list.size() == 1 ? "y" : "ies");
}

}  // namespace

CharactersCollector::CharactersCollector(const CharactersCollector& other) = default;

std::string CharactersCollector::TemplateListError() const {
  std::string men = ListError("men's", charachterListMale);
  std::string women = ListError("women's", charachterListFemale);
  if (men.empty()) return women;
  if (women.empty()) return men;
  return men + "; " + women;
}

void CharactersCollector::OnFirstFrame() {
  const std::string error = TemplateListError();
  if (!error.empty()) {
    engine::LogError("CharactersCollector {}: {}; no passengers can be made", Object().Name(),
                     error);
    return;
  }
  // Must come before the loop, since Retire destroys a passenger whose slot has no stack. With
  // three men and two women there are five slots; 0 and 3 are skipped, and 1, 2 and 4 get spares.
  spares_.resize(charachterListMale.size() + charachterListFemale.size());
  for (std::size_t slot = 0; slot < spares_.size(); ++slot) {
    // The first template of each list is never drawn.
    if (slot == 0 || slot == charachterListMale.size()) continue;
    spares_[slot].reserve(2 * kSparesPerTemplate);
    for (int i = 0; i < kSparesPerTemplate; ++i) {
      if (CharachterController* spare = MakeCopy(slot)) Retire(*spare);
    }
  }
}

const CharachterController* CharactersCollector::TemplateAt(std::size_t slot) const {
  if (slot < charachterListMale.size()) return charachterListMale[slot].Get();
  slot -= charachterListMale.size();
  return slot < charachterListFemale.size() ? charachterListFemale[slot].Get() : nullptr;
}

CharachterController* CharactersCollector::MakeCopy(std::size_t slot) {
  const CharachterController* original = TemplateAt(slot);
  if (original == nullptr) return nullptr;
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject& copy =
      scene.Instantiate(original->Object(), engine::Vec3(0.0f), engine::IdentityRotation());
  auto* passenger = copy.GetComponent<CharachterController>();
  if (passenger != nullptr) passenger->TemplateSlot(static_cast<int>(slot));
  return passenger;
}

void CharactersCollector::Retire(CharachterController& passenger) {
  // The cast turns -1 into a huge number, so the sign is tested on the original int.
  const auto slot = static_cast<std::size_t>(passenger.TemplateSlot());
  if (passenger.TemplateSlot() < 0 || slot >= spares_.size()) {
    passenger.Object().Destroy();
    return;
  }
  passenger.Retire();
  spares_[slot].emplace_back(passenger);
}

std::size_t CharactersCollector::SpareCount() const {
  std::size_t count = 0;
  for (const auto& kept : spares_) count += kept.size();
  return count;
}

CharachterController* CharactersCollector::CreateCharacterObject() {
  const std::string error = TemplateListError();
  if (!error.empty()) {
    engine::LogError("CharactersCollector {} made no passenger: {}", Object().Name(), error);
    return nullptr;
  }
  const int kind = engine::Random::Range(kMen, kWomen + 1);
  const auto& templates = kind == kMen ? charachterListMale : charachterListFemale;
  // The upper bound is exclusive and starting at 1 passes over the first entry: three templates
  // give index 1 or 2. A women's index of 1 after three men becomes slot 4.
  const int index = engine::Random::Range(1, static_cast<int>(templates.size()));
  const std::size_t slot =
      static_cast<std::size_t>(index) + (kind == kMen ? 0 : charachterListMale.size());

  CharachterController* passenger = nullptr;
  auto* kept = slot < spares_.size() ? &spares_[slot] : nullptr;
  // A kept reference can have gone empty if its object was destroyed meanwhile. Such entries are
  // popped and dropped until a live one turns up; if none does, a new copy is made below.
  while (kept != nullptr && !kept->empty() && passenger == nullptr) {
    passenger = kept->back().Get();
    kept->pop_back();
  }
  if (passenger != nullptr) {
    // As a fresh copy starts: at the origin, shown.
    passenger->GetTransform().SetPositionAndRotation(engine::Vec3(0.0f),
                                                     engine::IdentityRotation());
    passenger->Object().SetActive(true);
  } else {
    passenger = MakeCopy(slot);
    if (passenger == nullptr) return nullptr;  // a template always carries one
  }
  // Set on both paths, so a reused passenger and a new copy leave here alike.
  passenger->Status(CharacterStatus::Waiting);
  _passengerList.emplace_back(passenger);
  return passenger;
}

}  // namespace game
