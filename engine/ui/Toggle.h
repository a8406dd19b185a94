#pragma once
// A check box: a click turns it on or off, and its check mark shows while it is on. In a
// group, turning one on turns the others off.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool IsOn() const { return isOn_; }
  void IsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* Checkmark() const { return checkmark_.Get(); }
  void Checkmark(Graphic* graphic);
  ToggleGroup* Group() const { return group_.Get(); }
  void Group(ToggleGroup* group);
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnEnable() override;
  bool TakesPress() const override { return true; }
  void OnPointerClick(const PointerEvent& event) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<Graphic> checkmark_;
  Ref<ToggleGroup> group_;
  UiEvent<bool> onValueChanged_;
};

class ToggleGroup : public Component {
 public:
  // Whether the toggle that is on may be clicked off, leaving none on.
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void AllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
  bool AnyTogglesOn() const;

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  void TurnOthersOff(const Toggle& on);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
