#pragma once
// A side marker: a collider on one flank of the bus naming that flank. A platform's
// direction sensor reads it to learn which side of the bus faces the kerb.

#include "engine/core/Component.h"
#include "game/stops/PlateFormOnDirection.h"

namespace game {

class VehicalDirectionOnPlateform : public engine::Component {
 public:
  VehicalDirectionOnPlateform() = default;
  explicit VehicalDirectionOnPlateform(PlateFormOnDirection side) : _plateFormOnDirection(side) {}

  PlateFormOnDirection PlateformLocationOnSide() const { return _plateFormOnDirection; }
  // Authored with the bus model: Left or Right.
  void SetPlateformLocationOnSide(PlateFormOnDirection side) { _plateFormOnDirection = side; }

 private:
  PlateFormOnDirection _plateFormOnDirection = PlateFormOnDirection::None;
};

}  // namespace game
