#pragma once
// The bus panel's details of the browsed bus: its name, its price ("Free" when it costs
// nothing) and three rating sliders that glide to the bus's ratings, each with its number
// beside it. Speed and handling include the tuning steps bought for the bus (BusUpgrades).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

class VehicalDetailPanel : public engine::Component {
 public:
  // The bus name; a trailing underscore because a leading one before a capital is reserved.
  engine::Ref<engine::Text> _VehicalName_;
  engine::Ref<engine::Slider> _speedSlider;
  engine::Ref<engine::Slider> _brakeSlider;
  engine::Ref<engine::Slider> _controlSlider;
  engine::Ref<engine::Text> _priceTextView;
  int _maxSpeed = 200;
  int _maxBrake = 200;
  int _maxControl = 60;
  float timeMultiplier = 1.0f;
  engine::RoutineHandle _routineSpeed;
  engine::RoutineHandle _routineControl;
  engine::RoutineHandle _routineBrake;
  // The ratings as numbers, beside their sliders.
  engine::Ref<engine::Text> speedNumber_;
  engine::Ref<engine::Text> brakeNumber_;
  engine::Ref<engine::Text> controlNumber_;

  // The catalogue record shown; the catalogue owns it.
  const SharedVehicalInfo::Vehical* CurrentVehical() const { return _currentVehical; }
  void CurrentVehical(const SharedVehicalInfo::Vehical* vehical) { _currentVehical = vehical; }

  void OnFirstFrame() override;
  void UpdateValues();
  engine::Routine LerpSliderValues(float TargetValue, engine::Ref<engine::Slider> slider);

 private:
  void Glide(engine::RoutineHandle& handle, int rating, const engine::Ref<engine::Slider>& slider,
             const engine::Ref<engine::Text>& number);

  const SharedVehicalInfo::Vehical* _currentVehical = nullptr;
};

}  // namespace game
