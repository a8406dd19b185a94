#pragma once
// The direction sensor of a platform: a trigger volume along the kerb. The bus's side
// markers pass through it; like the bay sensor it only hands its reports to its listener,
// which is its platform unless replaced.

#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class BusPlateForm;

class VehicalDirectionSenser : public engine::Component {
 public:
  class VehicalDirectionTrigger {
   public:
    virtual ~VehicalDirectionTrigger() = default;
    virtual void OnDirectionTriggerEnter(engine::Collider& other) = 0;
    virtual void OnDirectionTriggerStay(engine::Collider& other) = 0;
    virtual void OnDirectionTriggerExit(engine::Collider& other) = 0;
  };

  VehicalDirectionSenser() = default;
  VehicalDirectionSenser(const VehicalDirectionSenser& other);

  // Authored: the platform this sensor belongs to; it becomes the listener on creation.
  BusPlateForm* ParentPlateForm() const { return _parentPlateForm.Get(); }
  void SetParentPlateForm(BusPlateForm* plateForm);

  VehicalDirectionTrigger* VehicalDirectionListener() const {
    return _direcitonTriggerCallback.Get();
  }
  void VehicalDirectionListener(VehicalDirectionTrigger* listener) {
    _direcitonTriggerCallback = listener;
  }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Ref<BusPlateForm> _parentPlateForm;
  engine::ListenerRef<VehicalDirectionTrigger> _direcitonTriggerCallback;
};

}  // namespace game
