/*
 * Rebuilds the label from the stored cash on every update, and leaves it alone without preferences
 * or a text component.
 */
#include "game/menu/setcash.h"

#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "game/state/SharedPref.h"

namespace game {

void setcash::OnUpdate() {
  if (_prefVariables == nullptr) return;
  if (auto* text = GetComponent<engine::Text>()) {
    std::string label(1, '$');
    label += std::to_string(_prefVariables->GetInt(_prefVariables->PrefVar().Cash()));
    text->Content(std::move(label));
  }
}

}  // namespace game
