/*
 * Presents the bus set through CurrentVehical. That setter only stores the pointer, so
 * UpdateValues must be called afterwards to refresh the name, price and ratings. Each rating
 * passes through Glide, which writes its number at once and starts a LerpSliderValues routine that
 * moves the slider over the following frames.
 */
#include "game/menu/VehicalDetailPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/BusUpgrades.h"
#include "game/state/SharedPref.h"

namespace game {

void VehicalDetailPanel::OnFirstFrame() {
  // The limits are read only once, so changing the _max fields after the first frame does not
  // reach the sliders.
  if (engine::Slider* slider = _speedSlider.Get()) slider->MaxValue(static_cast<float>(_maxSpeed));
  if (engine::Slider* slider = _brakeSlider.Get()) slider->MaxValue(static_cast<float>(_maxBrake));
  if (engine::Slider* slider = _controlSlider.Get())
    slider->MaxValue(static_cast<float>(_maxControl));
}

void VehicalDetailPanel::UpdateValues() {
  const SharedVehicalInfo::Vehical* bus = _currentVehical;
  if (bus == nullptr) return;
  if (engine::Text* name = _VehicalName_.Get()) name->Content(bus->Name());
  if (engine::Text* price = _priceTextView.Get()) {
    if (bus->Price() != 0) {
      price->Content(std::to_string(bus->Price()) + "$");
      price->Color({0.0f, 1.0f, 0.0f, 1.0f});
    } else {
      price->Content("Free");
      price->Color({1.0f, 1.0f, 1.0f, 1.0f});
    }
  }
  const SharedPref& prefs = SharedPref::Instance();
  Glide(_routineSpeed, BusUpgrades::Speed(prefs, *bus), _speedSlider, speedNumber_);
  Glide(_routineControl, BusUpgrades::Control(prefs, *bus), _controlSlider, controlNumber_);
  // The brake rating comes straight from the catalogue record, with no tuning steps added.
  Glide(_routineBrake, bus->Brake(), _brakeSlider, brakeNumber_);
}

void VehicalDetailPanel::Glide(engine::RoutineHandle& handle, int rating,
                               const engine::Ref<engine::Slider>& slider,
                               const engine::Ref<engine::Text>& number) {
  if (engine::Text* text = number.Get()) text->Content(std::to_string(rating));
  // The glide still held by this handle is stopped first; otherwise two routines would pull one
  // slider towards different targets.
  if (handle) StopRoutine(handle);
  handle = StartRoutine(LerpSliderValues(static_cast<float>(rating), slider));
}

engine::Routine VehicalDetailPanel::LerpSliderValues(float TargetValue,
                                                     engine::Ref<engine::Slider> slider) {
  // Every glide takes the same time whatever the rating: 2 % of the target a second.
  const float step = TargetValue / 100.0f;
  engine::Slider* target = slider.Get();
  if (target == nullptr) co_return;
  // The direction is fixed before the loop, so that passing the target can be recognised as the
  // end of the glide.
  const bool lowering = target->Value() > TargetValue;
  while (true) {
    // Fetched again after every wait, since the slider may be destroyed between frames.
    target = slider.Get();
    if (target == nullptr) co_return;  // the panel went away mid-glide
    const float value = target->Value();
    if (lowering ? value < TargetValue : value > TargetValue) break;
    // For a target of 150 the step is 1.5, so with a timeMultiplier of 1 the slider moves 3 units
    // a second, and 120 to 150 takes about 10 seconds.
    const float move = step * GetEngine().GetTime().DeltaTime() * timeMultiplier * 2.0f;
    target->Value(lowering ? value - move : value + move);
    co_await engine::NextFrame{};
  }
  // The last move went past the target, so the exact value is set to finish.
  target->Value(TargetValue);
  co_await engine::NextFrame{};
}

}  // namespace game
