/*
 * Turns the passengers file into template objects that the passenger factory can copy. Read checks
 * and converts the two lists into plain Passenger values, Build makes one template from one value,
 * and Equip builds them all, stores them and fills the collector's lists. Values are checked while
 * reading, so Build applies what it is given without testing it again.
 */
#include "game/scenes/PassengerTemplateBuilder.h"

#include <fmt/format.h>

#include "engine/core/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/scenes/PassengerFigure.h"
#include "game/scenes/TemplateStore.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentReading.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;

// Heights and builds a figure still reads as a person at.
constexpr float kShortest = 1.4f;
constexpr float kTallest = 2.1f;
constexpr float kSlightest = 0.7f;
constexpr float kBroadest = 1.4f;
// The capsule's radius for a standard build.
constexpr float kRadius = 0.25f;

// Both ends are allowed: with 1.4 to 2.1 m, a height of 2.1 passes and 2.2 fails with the range
// and unit in the message.
float ReadWithin(const ContentFile& file, const Pointer& at, float least, float most,
                 const char* unit) {
  const float value = file.Float(at);
  if (value < least || value > most)
    file.Fail(at, fmt::format("{} lies outside {} to {} {}", value, least, most, unit));
  return value;
}

// The type comes from the list being read, not from a field of the entry. Entries keep their file
// order, which matters because the first one is never drawn.
std::vector<PassengerTemplateBuilder::Passenger> ReadList(const ContentFile& file,
                                                          const char* field, CharacterType type) {
  const Pointer list = Pointer() / field;
  const std::size_t count = content::ReadArraySize(file, list);
  // The factory draws from the second template on.
  if (count < 2) {
    file.Fail(
        list,
        fmt::format("holds {} template{}; it needs at least two, since the first is never drawn",
                    count, count == 1 ? "" : "s"));
  }
  std::vector<PassengerTemplateBuilder::Passenger> passengers;
  for (std::size_t i = 0; i < count; ++i) {
    const Pointer at = list / i;
    file.OnlyFields(at,
                    {"Name", "Height", "Build", "Skin", "Hair", "Shirt", "Trousers", "_moveSpeed"});
    PassengerTemplateBuilder::Passenger passenger;
    passenger.name = file.String(at / "Name");
    // The name is also the template object's name in Build, so an empty one is refused here.
    if (passenger.name.empty()) file.Fail(at / "Name", "a passenger template needs a name");
    passenger.type = type;
    passenger.height = ReadWithin(file, at / "Height", kShortest, kTallest, "m");
    passenger.build =
        ReadWithin(file, at / "Build", kSlightest, kBroadest, "times the standard build");
    passenger.look.skin = content::ReadColor(file, at / "Skin");
    passenger.look.hair = content::ReadColor(file, at / "Hair");
    passenger.look.shirt = content::ReadColor(file, at / "Shirt");
    passenger.look.trousers = content::ReadColor(file, at / "Trousers");
    passenger.moveSpeed =
        ReadWithin(file, at / "_moveSpeed", PassengerTemplateBuilder::kSlowestWalk,
                   PassengerTemplateBuilder::kFastestWalk, "m/s");
    passengers.push_back(std::move(passenger));
  }
  return passengers;
}

}  // namespace

// Both lists must be valid; a failure in either gives the caller no passengers at all.
PassengerTemplateBuilder::Passengers PassengerTemplateBuilder::Read(const ContentFile& file) {
  file.OnlyFields(Pointer(), {"Men", "Women"});
  Passengers passengers;
  passengers.men = ReadList(file, "Men", CharacterType::Man);
  passengers.women = ReadList(file, "Women", CharacterType::Women);
  return passengers;
}

PassengerTemplateBuilder::Passengers PassengerTemplateBuilder::Load() {
  return ContentFile::LoadWith(ContentDirectory() / "passengers" / "passengers.json",
                               [](const ContentFile& file) { return Read(file); });
}

std::shared_ptr<engine::SceneObject> PassengerTemplateBuilder::Build(const Passenger& passenger) {
  // Active, as its copies must be: a copy starts its placement routine at once, and only an
  // active object runs routines. The stand puts it on a slot in that same call.
  std::shared_ptr<engine::SceneObject> root = engine::SceneObject::CreateTemplate(passenger.name);
  auto& controller = root->AddComponent<CharachterController>();
  controller.SetType(passenger.type);
  controller.MoveSpeed(passenger.moveSpeed);
  root->AddComponent<engine::Animator>();
  auto& capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule.IsTrigger(true);
  // Only the radius follows the build. A build of 1.18 gives 0.25 × 1.18 = 0.295 m.
  capsule.Radius(kRadius * passenger.build);
  capsule.Height(passenger.height);
  // Half the height up, so the capsule's foot is at the root's origin: a 1.84 m passenger has its
  // centre at 0.92 m.
  capsule.Center({0.0f, passenger.height * 0.5f, 0.0f});

  engine::SceneObject& model = root->CreateChild("Model");
  engine::PassengerModel::Build(model, passenger.look);
  // Breadth and depth scale with the build, and height by its ratio to the standard figure, so the
  // model ends up as tall as the capsule. The scale is on the child, which leaves the root and its
  // capsule unscaled.
  model.GetTransform().LocalScale(
      {passenger.build, passenger.height / engine::PassengerModel::kHeight, passenger.build});
  auto& figure = root->AddComponent<PassengerFigure>();
  figure.model = &model;
  // The same speed as the controller's, so the strides match the ground covered.
  figure.moveSpeed = passenger.moveSpeed;
  return root;
}

void PassengerTemplateBuilder::Equip(CharactersCollector& collector, const Passengers& passengers) {
  // Reuses a store already on the collector's object, so equipping twice does not add a second
  // one.
  auto* store = collector.GetComponent<TemplateStore>();
  if (store == nullptr) store = &collector.Object().AddComponent<TemplateStore>();
  const auto fill = [store](const std::vector<Passenger>& list,
                            std::vector<engine::Ref<CharachterController>>& into) {
    // Replaces the list instead of adding to it, so templates from an earlier call are no longer
    // in it.
    into.clear();
    for (const Passenger& passenger : list) {
      // The store must take the template before it is referred to: Build's pointer is a temporary,
      // and the collector's list holds only a reference to the controller.
      engine::SceneObject& kept = store->Keep(Build(passenger));
      into.emplace_back(kept.GetComponent<CharachterController>());
    }
  };
  fill(passengers.men, collector.charachterListMale);
  fill(passengers.women, collector.charachterListFemale);
}

}  // namespace game
