/*
 * Flips an on/off state, shows it by enabling a check mark, and lets a group turn other toggles
 * off. A click goes through IsOn to Set, which stores the state, has the group switch the others
 * off and then calls this toggle's listeners. Toggle and group hold Refs to each other and test
 * them for null before use.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Checkmark(Graphic* graphic) {
  checkmark_ = graphic;
  ShowCheckmark();
}

void Toggle::Group(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Remove(*this);
  group_ = group;
  if (group == nullptr) return;
  group->Add(*this);
  if (isOn_) group->TurnOthersOff(*this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (Graphic* mark = checkmark_.Get()) mark->Enabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  // The group keeps one on unless it may have none.
  if (!on && group != nullptr && !group->AllowSwitchOff() && notify) return;
  // Stored before the others are turned off, so their listeners already find this toggle on.
  isOn_ = on;
  ShowCheckmark();
  if (on && group != nullptr) group->TurnOthersOff(*this);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) IsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& entry) {
    const Toggle* toggle = entry.Get();
    return toggle != nullptr && toggle->IsOn();
  });
}

void ToggleGroup::Add(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::Remove(Toggle& toggle) {
  // Also sweeps out entries that no longer point to a toggle.
  std::erase_if(toggles_,
                [&](const Ref<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
  // Walks a copy, since a listener called below may change toggles_. The state is written directly
  // because Set would refuse to switch off a toggle whose group must keep one on.
  for (const Ref<Toggle>& entry : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* toggle = entry.Get();
    if (toggle == nullptr || toggle == &on || !toggle->isOn_) continue;
    toggle->isOn_ = false;
    toggle->ShowCheckmark();
    toggle->onValueChanged_.Invoke(false);
  }
}

}  // namespace engine
