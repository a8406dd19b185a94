#pragma once
// The bay sensor of a platform: a trigger volume over the stopping bay. It holds no logic of
// its own and hands every enter, stay and leave report of its volume to its listener, which
// is its platform unless replaced.

#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class BusPlateForm;

class VehcialPlateFormTrigger : public engine::Component {
 public:
  class PlateFormTrigger {
   public:
    virtual ~PlateFormTrigger() = default;
    virtual void OnPlateformTriggerEnter(engine::Collider& other) = 0;
    virtual void OnPlateformTriggerStay(engine::Collider& other) = 0;
    virtual void OnPlateformTriggerExit(engine::Collider& other) = 0;
  };

  VehcialPlateFormTrigger() = default;
  VehcialPlateFormTrigger(const VehcialPlateFormTrigger& other);

  // Authored: the platform this bay belongs to; it becomes the listener on creation.
  BusPlateForm* ParentPlateForm() const { return _parentPlateForm.Get(); }
  void SetParentPlateForm(BusPlateForm* plateForm);

  PlateFormTrigger* CharacterListener() const { return _plateformTriggerCallback.Get(); }
  void CharacterListener(PlateFormTrigger* listener) { _plateformTriggerCallback = listener; }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Ref<BusPlateForm> _parentPlateForm;
  engine::ListenerRef<PlateFormTrigger> _plateformTriggerCallback;
};

}  // namespace game
