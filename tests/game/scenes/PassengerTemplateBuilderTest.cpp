/*
 * Checks the passenger content file from reading it to the figures made from it. One test reads
 * the shipped file and compares the passengers in it; another edits a small good file one fault at
 * a time and expects the error to name file, line and field. The last hands the shipped passengers
 * to a collector, draws 200 figures with a fixed seed and traces each figure back to its record by
 * name, which needs names that differ between records.
 */
#include "game/scenes/PassengerTemplateBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/director/ContentCases.h"
#include "game/state/ContentFile.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"

namespace game {
namespace {

PassengerTemplateBuilder::Passengers Shipped() {
  return PassengerTemplateBuilder::Read(ContentFile::Load(
      std::filesystem::path(QUARROWEN_CONTENT_DIR) / "passengers" / "passengers.json"));
}

TEST(PassengerTemplateBuilder, ShippedPassengersLookDifferentAndWalkAtANaturalPace) {
  const auto passengers = Shipped();
  EXPECT_GE(passengers.men.size(), 4u);
  EXPECT_GE(passengers.women.size(), 4u);
  // One channel stands for each colour, so two passengers who differ just in, say, the green of
  // their skin count as alike. The set drops a repeated tuple, and its size then falls short of
  // the number of passengers.
  std::set<std::tuple<float, float, float, float, float, float>> looks;
  for (const auto* list : {&passengers.men, &passengers.women}) {
    for (const auto& passenger : *list) {
      SCOPED_TRACE(passenger.name);
      EXPECT_GE(passenger.moveSpeed, 1.2f);
      EXPECT_LE(passenger.moveSpeed, 1.5f);
      looks.insert({passenger.height, passenger.build, passenger.look.skin.r, passenger.look.hair.r,
                    passenger.look.shirt.g, passenger.look.trousers.b});
    }
  }
  EXPECT_EQ(looks.size(), passengers.men.size() + passengers.women.size()) << "no two alike";
}

TEST(PassengerTemplateBuilder, BadPassengerFilesNameFileLineAndField) {
  const std::string good = R"({
  "Men": [
    {"Name": "A", "Height": 1.8, "Build": 1.0, "Skin": [0.8, 0.6, 0.5], "Hair": [0.1, 0.1, 0.1], "Shirt": [0.2, 0.4, 0.7], "Trousers": [0.2, 0.2, 0.2], "_moveSpeed": 1.3},
    {"Name": "B", "Height": 1.7, "Build": 0.9, "Skin": [0.5, 0.4, 0.3], "Hair": [0.0, 0.0, 0.0], "Shirt": [0.8, 0.1, 0.1], "Trousers": [0.1, 0.1, 0.5], "_moveSpeed": 1.4}
  ],
  "Women": [
    {"Name": "C", "Height": 1.6, "Build": 0.9, "Skin": [0.9, 0.7, 0.6], "Hair": [0.4, 0.2, 0.1], "Shirt": [0.6, 0.2, 0.5], "Trousers": [0.2, 0.2, 0.3], "_moveSpeed": 1.3},
    {"Name": "D", "Height": 1.7, "Build": 0.95, "Skin": [0.6, 0.4, 0.3], "Hair": [0.1, 0.0, 0.0], "Shirt": [0.3, 0.6, 0.7], "Trousers": [0.3, 0.6, 0.7], "_moveSpeed": 1.45}
  ]
})";
  struct Case {
    const char* from;
    const char* to;
    int line;
    const char* field;
  };
  const Case cases[] = {
      // A list the factory cannot draw from: its first entry is never drawn.
      {",\n    {\"Name\": \"D\", \"Height\": 1.7, \"Build\": 0.95, \"Skin\": [0.6, 0.4, 0.3], "
       "\"Hair\": [0.1, 0.0, 0.0], "
       "\"Shirt\": [0.3, 0.6, 0.7], \"Trousers\": [0.3, 0.6, 0.7], \"_moveSpeed\": 1.45}",
       "", 6, "Women"},
      {"\"_moveSpeed\": 1.45", "\"_moveSpeed\": 0.1", 8, "Women/1/_moveSpeed"},
      {"\"Height\": 1.8", "\"Height\": 18", 3, "Men/0/Height"},
      {"\"Skin\": [0.5, 0.4, 0.3]", "\"Skin\": [0.5, 0.4]", 4, "Men/1/Skin"},
      {"\"Name\": \"B\",", "\"Name\": \"B\", \"Hat\": true,", 4, "Hat"},
  };
  // The unedited text has to read without error first; otherwise a case below could pass on a
  // fault that it did not put there.
  ASSERT_NO_THROW(PassengerTemplateBuilder::Read(
      ContentFile::Parse(good, "content/passengers/passengers.json")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const auto changed = testing_support::Change(good, c.from, c.to);
    ASSERT_NE(changed.line, 0);
    const std::string error = testing_support::ContentErrorOf([&] {
      PassengerTemplateBuilder::Read(
          ContentFile::Parse(changed.text, "content/passengers/passengers.json"));
    });
    testing_support::ExpectNames(error, "content/passengers/passengers.json", c.line, c.field);
  }
}

TEST(PassengerTemplateBuilder, TheFactoryMakesPassengersOfTheTemplates) {
  const auto passengers = Shipped();
  // The fixed seed makes the 200 draws the same in every run, so the count of names at the end
  // does not depend on luck.
  engine::Random::Seed(5u);
  engine::Engine engine;
  engine::SceneObject& object = engine.ActiveScene().CreateObject("Passengers");
  auto& collector = object.AddComponent<CharactersCollector>();
  PassengerTemplateBuilder::Equip(collector, passengers);
  ASSERT_EQ(collector.charachterListMale.size(), passengers.men.size());
  ASSERT_EQ(collector.TemplateListError(), "");

  std::set<std::string> made;
  for (int i = 0; i < 200; ++i) {
    CharachterController* passenger = collector.CreateCharacterObject();
    ASSERT_NE(passenger, nullptr);
    const engine::SceneObject& figure = passenger->Object();
    // A clone named "B(Clone)" gives "B". Without the suffix find returns npos, and substr then
    // keeps the whole name.
    std::string name = figure.Name().substr(0, figure.Name().find("(Clone)"));
    made.insert(name);
    const auto& list = passenger->Type() == CharacterType::Man ? passengers.men : passengers.women;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    ASSERT_NE(entry, list.end()) << name;
    EXPECT_NE(entry, list.begin()) << "the first template is never drawn";
    EXPECT_EQ(passenger->MoveSpeed(), entry->moveSpeed);
    EXPECT_NE(figure.GetComponent<engine::Animator>(), nullptr);
    const auto* capsule = figure.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->IsTrigger())
        << "a passenger walks through, seen by door and stand volumes";
    EXPECT_FLOAT_EQ(capsule->Height(), entry->height);
  }
  // The first template of each list is left out, hence the 2: lists of four and four would give
  // six names. Reaching the full number also shows that 200 draws leave no other template unused.
  EXPECT_EQ(made.size(), passengers.men.size() + passengers.women.size() - 2);
}

}  // namespace
}  // namespace game
