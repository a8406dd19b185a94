/*
 * Finds the ground under a wheel by casting a ray through the physics world and keeping the
 * nearest hit that passes the filter.
 */
#include "engine/vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

struct GroundOnly : btCollisionWorld::ClosestRayResultCallback {
  GroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), chassis(self) {}

  // Objects refused here never become the nearest hit, so the road below a sensor is still found.
  // The base class's own group and mask test still applies to the rest.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == chassis || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

  const btCollisionObject* chassis;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  GroundOnly nearest(from, to, chassis_);
  world_.rayTest(from, to, nearest);
  if (!nearest.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(nearest.m_collisionObject);
  // A nearest hit that is not a rigid body is reported as no ground, like a miss.
  if (body == nullptr) return nullptr;
  result.m_hitPointInWorld = nearest.m_hitPointWorld;
  result.m_hitNormalInWorld = nearest.m_hitNormalWorld.normalized();
  result.m_distFraction = nearest.m_closestHitFraction;
  return const_cast<btRigidBody*>(body);
}

}  // namespace engine
