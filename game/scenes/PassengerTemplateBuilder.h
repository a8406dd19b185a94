#pragma once
// Passenger templates from content/passengers/passengers.json: men and women that look
// different (height, build, skin, hair, shirt and trousers) and walk at their own pace in
// metres per second.
//
//   { "Men": [ { "Name": "Builder", "Height": 1.84, "Build": 1.18, "Skin": [r, g, b],
//                "Hair": [...], "Shirt": [...], "Trousers": [...], "_moveSpeed": 1.3 }, ... ],
//     "Women": [ ... ] }
//
// The passenger factory never draws the first template of a list, so a list of fewer than
// two templates is a content error, found when the file is read.
//
// A template: an active root carrying the CharachterController (type, walking speed), an
// animation controller, a trigger capsule (what door and stand volumes see) and the figure
// under "Model", standing at its feet and facing +Z.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PassengerModel.h"
#include "game/stops/CharacterType.h"

namespace engine {
class SceneObject;
}

namespace game {

class CharactersCollector;
class ContentFile;

class PassengerTemplateBuilder {
 public:
  // A natural walking pace lies within these, in metres per second.
  static constexpr float kSlowestWalk = 1.0f;
  static constexpr float kFastestWalk = 1.8f;

  struct Passenger {
    std::string name;
    CharacterType type = CharacterType::None;
    float height = engine::PassengerModel::kHeight;  // metres
    float build = 1.0f;                              // breadth against the standard figure
    engine::PassengerLook look;
    float moveSpeed = 1.35f;  // metres per second
  };
  struct Passengers {
    std::vector<Passenger> men;
    std::vector<Passenger> women;
  };

  // Throws ContentError naming the file, the line and the field.
  static Passengers Read(const ContentFile& file);
  // The game's passengers file.
  static Passengers Load();

  static std::shared_ptr<engine::SceneObject> Build(const Passenger& passenger);

  // Builds every template, keeps them on the collector's object (TemplateStore) and makes
  // them the collector's lists, in content order.
  static void Equip(CharactersCollector& collector, const Passengers& passengers);
};

}  // namespace game
