#pragma once
// Keeps templates (objects outside every scene) alive for as long as the scene object that
// carries it: the passenger templates a CharactersCollector copies from live here, beside it.

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class TemplateStore : public engine::Component {
 public:
  engine::SceneObject& Keep(std::shared_ptr<engine::SceneObject> object) {
    _templates.push_back(std::move(object));
    return *_templates.back();
  }
  const std::vector<std::shared_ptr<engine::SceneObject>>& Templates() const { return _templates; }

 private:
  std::vector<std::shared_ptr<engine::SceneObject>> _templates;
};

}  // namespace game
