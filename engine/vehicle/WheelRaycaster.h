#pragma once
// The rays the bus's wheels cast for the ground. Bullet's default caster hits whatever lies
// under the wheel, its own chassis included; this one skips the chassis and every object
// without contact response (trigger volumes, sensors), so a bay sensor on the road never
// lifts the wheels.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btDynamicsWorld;

namespace engine {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(&chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  const btCollisionObject* chassis_;
};

}  // namespace engine
