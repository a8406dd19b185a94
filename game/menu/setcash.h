#pragma once
// A label that shows the stored cash as "$1000", kept up to date each frame.

#include "engine/core/Component.h"

namespace game {

class SharedFloat;
class SharedPref;

class setcash : public engine::Component {
 public:
  SharedPref* _prefVariables = nullptr;
  SharedFloat* _unused = nullptr;

  void OnUpdate() override;
};

}  // namespace game
