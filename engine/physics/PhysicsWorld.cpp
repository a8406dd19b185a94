#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Looks at a pair of the overlap world again only when one of its colliders moved or
// changed on this step; a resting pair keeps the contacts it had.
class OverlapDispatcher : public btCollisionDispatcher {
 public:
  explicit OverlapDispatcher(btCollisionConfiguration* configuration)
      : btCollisionDispatcher(configuration) {
    setNearCallback(&NearCallback);
  }
  // Pairs come only from the filter below; resting (sleeping) colliders still count.
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }

  int step = 0;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    const int step = static_cast<OverlapDispatcher&>(dispatcher).step;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm != nullptr && a->getUserIndex2() != step && b->getUserIndex2() != step) {
      return;
    }
    defaultNearCallback(pair, dispatcher, info);
  }
};

namespace {

ColliderProxy& ProxyOf(const btCollisionObject& object) {
  return *static_cast<ColliderProxy*>(object.getUserPointer());
}

// A pair can report only if one of them is a trigger and they do not move as one.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const ColliderProxy& a = ProxyOf(*static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ColliderProxy& b = ProxyOf(*static_cast<btCollisionObject*>(proxy1->m_clientObject));
    return ReportsBetween(a, b);
  }

  static bool ReportsBetween(const ColliderProxy& a, const ColliderProxy& b) {
    if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) return false;
    if (a.body != nullptr) return a.body != b.body;
    return &a.collider->Object() != &b.collider->Object() || b.body != nullptr;
  }
};

// The collider's shape sits at the object's position and rotation, moved by its centre.
btTransform ColliderPose(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  return ToBullet(transform.TransformPoint(collider.Center()), transform.Rotation());
}

btTransform ObjectPose(const Transform& transform) {
  return ToBullet(transform.Position(), transform.Rotation());
}

bool SameScale(Vec3 a, Vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

bool Overlapping(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
  }
  return false;
}

template <typename Hook>
void Deliver(SceneObject& object, Hook hook, Collider& other) {
  if (!object.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    (object.ComponentAt(i).*hook)(other);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dynamicsDispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      dynamicsBroadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dynamicsDispatcher_.get(),
                                                          dynamicsBroadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      overlapDispatcher_(std::make_unique<OverlapDispatcher>(configuration_.get())),
      overlapBroadphase_(std::make_unique<btDbvtBroadphase>()),
      overlapFilter_(std::make_unique<OverlapFilter>()),
      overlaps_(std::make_unique<btCollisionWorld>(
          overlapDispatcher_.get(), overlapBroadphase_.get(), configuration_.get())) {
  dynamics_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Resting colliders keep their bounds; the ones that move are updated one by one.
  dynamics_->setForceUpdateAllAabbs(false);
  overlaps_->setForceUpdateAllAabbs(false);
  overlaps_->getPairCache()->setOverlapFilterCallback(overlapFilter_.get());
  engine_.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveSystem(*this);
  // Bullet's worlds must be empty before they go; the components stay, unregistered.
  while (!colliders_.empty()) Unregister(*colliders_.back()->collider);
  while (!bodies_.empty()) Unregister(*bodies_.back()->rigidbody);
}

Vec3 PhysicsWorld::Gravity() const { return FromBullet(dynamics_->getGravity()); }
void PhysicsWorld::Gravity(Vec3 gravity) { dynamics_->setGravity(ToBullet(gravity)); }

// --- Colliders --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  // Objects shown and hidden again (passengers, panels) take back a retired record.
  std::unique_ptr<ColliderProxy> proxy;
  if (spareProxies_.empty()) {
    proxy = std::make_unique<ColliderProxy>();
  } else {
    proxy = std::move(spareProxies_.back());
    spareProxies_.pop_back();
    std::destroy_at(proxy.get());
    std::construct_at(proxy.get());
  }
  proxy->collider = &collider;
  proxy->transform = &collider.GetTransform();
  proxy->id = nextId_++;
  proxy->slot = colliders_.size();
  proxy->sensor.setUserPointer(proxy.get());
  proxy->sensor.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Asleep to Bullet, so that it never recomputes bounds on its own: SyncSensors does.
  proxy->sensor.setActivationState(ISLAND_SLEEPING);
  collider.world_ = this;
  collider.proxy_ = proxy.get();
  if (spareIdNodes_.empty()) {
    byId_[proxy->id] = proxy.get();
  } else {
    auto node = std::move(spareIdNodes_.back());
    spareIdNodes_.pop_back();
    node.key() = proxy->id;
    node.mapped() = proxy.get();
    byId_.insert(std::move(node));
  }
  proxy->pendingAttach = true;
  pendingAttach_.push_back(proxy.get());
  colliders_.push_back(std::move(proxy));
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  Detach(*proxy);
  if (proxy->sensorAdded) overlaps_->removeCollisionObject(&proxy->sensor);
  if (proxy->pendingAttach) std::erase(pendingAttach_, proxy);
  if (auto node = byId_.extract(proxy->id)) spareIdNodes_.push_back(std::move(node));
  collider.world_ = nullptr;
  collider.proxy_ = nullptr;
  const std::size_t slot = proxy->slot;
  spareProxies_.push_back(std::move(colliders_[slot]));
  if (slot + 1 != colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->slot = slot;
  }
  colliders_.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  // Rebuilt, re-filtered and re-attached on the next step; its overlaps carry on.
  Detach(*proxy);
  proxy->shapeScale = Vec3(0.0f);
  proxy->seenStamp = ~std::uint64_t{0};
  if (!proxy->pendingAttach) {
    proxy->pendingAttach = true;
    pendingAttach_.push_back(proxy);
  }
}

void PhysicsWorld::BuildShape(ColliderProxy& proxy) {
  const Vec3 scale = proxy.collider->GetTransform().LossyScale();
  proxy.shape = proxy.collider->MakeShape(scale);
  proxy.shapeScale = scale;
  proxy.sensor.setCollisionShape(proxy.shape.get());
}

// Finds the body the collider moves with and puts it where it belongs: part of that body's
// shape, a static solid of its own, or (a trigger) in the overlap world only.
void PhysicsWorld::Attach(ColliderProxy& proxy) {
  proxy.pendingAttach = false;
  Collider& collider = *proxy.collider;
  BuildShape(proxy);
  Rigidbody* rigidbody = collider.Object().GetComponentInParent<Rigidbody>();
  while (rigidbody != nullptr && rigidbody->proxy_ == nullptr) {
    SceneObject* parent = rigidbody->Object().Parent();
    rigidbody = parent != nullptr ? parent->GetComponentInParent<Rigidbody>() : nullptr;
  }
  proxy.body = rigidbody != nullptr ? rigidbody->proxy_ : nullptr;
  if (proxy.body != nullptr) {
    proxy.body->members.push_back(&proxy);
    if (!collider.IsTrigger()) proxy.body->shapeDirty = true;
  } else if (!collider.IsTrigger()) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, proxy.shape.get());
    proxy.staticSolid = std::make_unique<btRigidBody>(info);
    proxy.staticSolid->setUserPointer(&proxy);
    proxy.staticSolid->setWorldTransform(ColliderPose(collider));
    dynamics_->addRigidBody(proxy.staticSolid.get());
  }
  proxy.sensor.setWorldTransform(ColliderPose(collider));
  if (collider.IsTrigger() || collider.ReportsOverlaps()) {
    overlaps_->addCollisionObject(&proxy.sensor, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    proxy.sensorAdded = true;
  }
  proxy.sensor.setUserIndex2(step_);
  proxy.seenStamp = collider.GetTransform().ChangeStamp();
}

void PhysicsWorld::Detach(ColliderProxy& proxy) {
  if (proxy.body != nullptr) {
    std::erase(proxy.body->members, &proxy);
    if (!proxy.collider->IsTrigger() || proxy.childIndex >= 0) proxy.body->shapeDirty = true;
    proxy.body = nullptr;
  }
  proxy.childIndex = -1;
  if (proxy.staticSolid) {
    dynamics_->removeRigidBody(proxy.staticSolid.get());
    proxy.staticSolid.reset();
  }
  if (proxy.sensorAdded) {
    overlaps_->removeCollisionObject(&proxy.sensor);
    proxy.sensorAdded = false;
  }
}

// --- Rigid bodies ------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& rigidbody) {
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &rigidbody;
  proxy->slot = bodies_.size();
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, &proxy->compound);
  proxy->body = std::make_unique<btRigidBody>(info);
  proxy->body->setWorldTransform(ObjectPose(rigidbody.GetTransform()));
  proxy->body->setLinearVelocity(ToBullet(rigidbody.pendingVelocity_));
  proxy->body->setAngularVelocity(ToBullet(rigidbody.pendingAngularVelocity_));
  rigidbody.world_ = this;
  rigidbody.proxy_ = proxy.get();
  BodyProxy* body = proxy.get();
  bodies_.push_back(std::move(proxy));
  ApplyBodySettings(*body);
  // Colliders at and below the body now move with it.
  rigidbody.Object().ForEachInHierarchy([this](const SceneObject& object) {
    for (Collider* collider : object.GetComponents<Collider>()) {
      if (collider->proxy_ != nullptr) ColliderChanged(*collider);
    }
  });
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
  BodyProxy* proxy = rigidbody.proxy_;
  if (proxy == nullptr) return;
  rigidbody.pendingVelocity_ = FromBullet(proxy->body->getLinearVelocity());
  rigidbody.pendingAngularVelocity_ = FromBullet(proxy->body->getAngularVelocity());
  for (ColliderProxy* member : std::vector<ColliderProxy*>(proxy->members)) {
    ColliderChanged(*member->collider);
  }
  if (proxy->inWorld) dynamics_->removeRigidBody(proxy->body.get());
  rigidbody.world_ = nullptr;
  rigidbody.proxy_ = nullptr;
  const std::size_t slot = proxy->slot;
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
  if (BodyProxy* proxy = rigidbody.proxy_) {
    proxy->shapeDirty = true;  // mass and inertia are worked out with the shape
    ApplyBodySettings(*proxy);
  }
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& proxy) {
  const Rigidbody& settings = *proxy.rigidbody;
  btRigidBody& body = *proxy.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (settings.IsKinematic()) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // A kinematic body is moved by the game; it must never fall asleep under it.
    body.setActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  body.setCollisionFlags(flags);
  body.setDamping(settings.Drag(), settings.AngularDrag());
  const RigidbodyConstraints c = settings.Constraints();
  auto freeAxis = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  const btVector3 linear(freeAxis(RigidbodyConstraints::FreezePositionX),
                         freeAxis(RigidbodyConstraints::FreezePositionY),
                         freeAxis(RigidbodyConstraints::FreezePositionZ));
  const btVector3 angular(freeAxis(RigidbodyConstraints::FreezeRotationX),
                          freeAxis(RigidbodyConstraints::FreezeRotationY),
                          freeAxis(RigidbodyConstraints::FreezeRotationZ));
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // Bullet's factors only filter forces and impulses: a body frozen while moving would
  // keep drifting on its frozen axes without this.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  body.activate(true);
}

void PhysicsWorld::RebuildBodyShape(BodyProxy& proxy) {
  proxy.shapeDirty = false;
  while (proxy.compound.getNumChildShapes() > 0) proxy.compound.removeChildShapeByIndex(0);
  proxy.solids.clear();
  const btTransform toBody = ObjectPose(proxy.rigidbody->GetTransform()).inverse();
  for (ColliderProxy* member : proxy.members) {
    member->childIndex = -1;
    if (member->collider->IsTrigger()) continue;
    member->childIndex = proxy.compound.getNumChildShapes();
    proxy.compound.addChildShape(toBody * ColliderPose(*member->collider), member->shape.get());
    proxy.solids.push_back(member);
  }
  btRigidBody& body = *proxy.body;
  const Rigidbody& settings = *proxy.rigidbody;
  const bool dynamic = !settings.IsKinematic() && settings.Mass() > 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (dynamic && !proxy.solids.empty())
    proxy.compound.calculateLocalInertia(settings.Mass(), inertia);
  body.setMassProps(dynamic ? settings.Mass() : 0.0f, inertia);
  body.updateInertiaTensor();
  const bool wanted = !proxy.solids.empty();
  if (proxy.inWorld) dynamics_->removeRigidBody(&body);
  proxy.inWorld = false;
  if (wanted) {
    dynamics_->addRigidBody(&body);
    proxy.inWorld = true;
  }
  // Gravity must be set after joining the world, which gives every body the world's.
  body.setGravity(settings.UseGravity() ? dynamics_->getGravity() : btVector3(0, 0, 0));
  body.activate(true);
}

// Bodies whose object the game moved (every kinematic body, a teleported dynamic one)
// start the step from where their object now is.
void PhysicsWorld::PrepareBodies() {
  for (auto& proxy : bodies_) {
    if (proxy->shapeDirty) RebuildBodyShape(*proxy);
    const Transform& transform = proxy->rigidbody->GetTransform();
    if (transform.ChangeStamp() == proxy->writtenStamp) continue;
    btRigidBody& body = *proxy->body;
    body.setWorldTransform(ObjectPose(transform));
    if (!proxy->rigidbody->IsKinematic()) {
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.activate(true);
    }
    if (proxy->inWorld) dynamics_->updateSingleAabb(&body);
    proxy->writtenStamp = transform.ChangeStamp();
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (auto& proxy : bodies_) {
    if (proxy->rigidbody->IsKinematic() || !proxy->inWorld) continue;
    btRigidBody& body = *proxy->body;
    if (!body.isActive()) continue;
    Transform& transform = proxy->rigidbody->GetTransform();
    const btTransform& pose = body.getWorldTransform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    proxy->writtenStamp = transform.ChangeStamp();
  }
}

void PhysicsWorld::UpdateStaticSolid(ColliderProxy& proxy) {
  proxy.staticSolid->setWorldTransform(proxy.sensor.getWorldTransform());
  dynamics_->updateSingleAabb(proxy.staticSolid.get());
}

// Moves every collider whose object moved, grows or shrinks shapes whose scale changed, and
// marks them so that their pairs are looked at again.
void PhysicsWorld::SyncSensors() {
  for (auto& owned : colliders_) {
    ColliderProxy& proxy = *owned;
    if (!proxy.sensorAdded && !proxy.staticSolid) continue;
    const Transform& transform = *proxy.transform;
    const std::uint64_t stamp = transform.ChangeStamp();
    if (stamp == proxy.seenStamp) continue;
    proxy.seenStamp = stamp;
    if (!SameScale(transform.LossyScale(), proxy.shapeScale)) {
      ColliderChanged(*proxy.collider);
      continue;
    }
    proxy.sensor.setWorldTransform(ColliderPose(*proxy.collider));
    if (proxy.sensorAdded) overlaps_->updateSingleAabb(&proxy.sensor);
    proxy.sensor.setUserIndex2(step_);
    if (proxy.staticSolid) UpdateStaticSolid(proxy);
    if (proxy.body != nullptr && proxy.childIndex >= 0) {
      // A solid part that moved on its body (a door swinging) reshapes the body.
      const btTransform local = ObjectPose(proxy.body->rigidbody->GetTransform()).inverse() *
                                ColliderPose(*proxy.collider);
      if (!SamePose(local, proxy.body->compound.getChildTransform(proxy.childIndex))) {
        proxy.body->compound.updateChildTransform(proxy.childIndex, local);
      }
    }
  }
}

void PhysicsWorld::AttachPending() {
  // Through a kept list, so that neither list gives up its storage.
  attaching_.swap(pendingAttach_);
  for (ColliderProxy* proxy : attaching_) Attach(*proxy);
  attaching_.clear();
  pendingAttach_.clear();
}

void PhysicsWorld::PhysicsStep(float seconds) {
  const auto started = std::chrono::steady_clock::now();
  ++step_;
  overlapDispatcher_->step = step_;
  AttachPending();
  PrepareBodies();
  dynamics_->stepSimulation(seconds, 0);
  WriteBackBodies();
  SyncSensors();
  // Colliders reshaped just now join on this very step.
  AttachPending();
  for (auto& proxy : bodies_) {
    if (proxy->shapeDirty) RebuildBodyShape(*proxy);
  }
  FindOverlaps();
  Report(events_);
  stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void PhysicsWorld::FindOverlaps() {
  // Bounds were brought up to date collider by collider in SyncSensors; Bullet's own pass
  // would visit every resting one.
  overlapBroadphase_->calculateOverlappingPairs(overlapDispatcher_.get());
  overlapDispatcher_->dispatchAllCollisionPairs(overlapBroadphase_->getOverlappingPairCache(),
                                                overlaps_->getDispatchInfo(),
                                                overlapDispatcher_.get());
  events_.clear();
  tracker_.BeginStep();
  const int manifolds = overlapDispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *overlapDispatcher_->getManifoldByIndexInternal(i);
    if (!Overlapping(manifold)) continue;
    const ColliderProxy& a = ProxyOf(*manifold.getBody0());
    const ColliderProxy& b = ProxyOf(*manifold.getBody1());
    // A pair whose colliders changed since the broadphase let it through.
    if (!OverlapFilter::ReportsBetween(a, b)) continue;
    tracker_.Overlap(a.id, b.id, events_);
  }
  tracker_.EndStep([this](std::uint32_t id) { return byId_.contains(id); }, events_);
}

// Reports go out after the whole step is known, so that what the game does in them (turn a
// collider off, move a bus) cannot disturb the list being read. A collider turned off by an
// earlier report of the step gets no further ones.
void PhysicsWorld::Report(const std::vector<OverlapTracker::Event>& events) {
  using Hook = void (Component::*)(Collider&);
  // The copy reuses the last step's storage; a report that somehow steps again gets its own.
  std::vector<OverlapTracker::Event> pending;
  pending.swap(reportBuffer_);
  pending.assign(events.begin(), events.end());
  for (const OverlapTracker::Event& event : pending) {
    Hook hook = &Component::OnTriggerStay;
    if (event.kind == OverlapTracker::Kind::Enter) hook = &Component::OnTriggerEnter;
    if (event.kind == OverlapTracker::Kind::Leave) hook = &Component::OnTriggerExit;
    const std::uint32_t ids[2] = {event.first, event.second};
    for (int side = 0; side < 2; ++side) {
      auto self = byId_.find(ids[side]);
      auto other = byId_.find(ids[1 - side]);
      if (self == byId_.end() || other == byId_.end()) break;
      Collider& selfCollider = *self->second->collider;
      Collider& otherCollider = *other->second->collider;
      Deliver(selfCollider.Object(), hook, otherCollider);
      // The body's object hears about its colliders' contacts too.
      auto again = byId_.find(ids[side]);
      if (again == byId_.end()) break;
      if (Rigidbody* body = selfCollider.AttachedRigidbody()) {
        if (&body->Object() != &selfCollider.Object() && byId_.contains(ids[1 - side])) {
          Deliver(body->Object(), hook, otherCollider);
        }
      }
    }
  }
  reportBuffer_.swap(pending);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) return false;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / length * maxDistance);

  // Remembers which part of a body was hit, so the hit names the collider.
  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int childIndex = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
      childIndex =
          result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
  } nearest(from, to);
  dynamics_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return false;

  hit.point = FromBullet(nearest.m_hitPointWorld);
  hit.normal = FromBullet(nearest.m_hitNormalWorld.normalized());
  hit.distance = nearest.m_closestHitFraction * maxDistance;
  hit.collider = nullptr;
  const btCollisionObject* object = nearest.m_collisionObject;
  for (const auto& body : bodies_) {
    if (body->body.get() != object) continue;
    const int child = nearest.childIndex;
    if (child >= 0 && static_cast<std::size_t>(child) < body->solids.size()) {
      hit.collider = body->solids[static_cast<std::size_t>(child)]->collider;
    } else if (!body->solids.empty()) {
      hit.collider = body->solids.front()->collider;
    }
    return true;
  }
  hit.collider = ProxyOf(*object).collider;
  return true;
}

bool PhysicsWorld::SphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    RaycastHit& hit) {
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f || radius <= 0.0f) return false;
  const Vec3 way = direction / length * maxDistance;

  // Static solids carry their collider's proxy; bodies are moving things and are passed by.
  struct FirstOpaque : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!object->isStaticObject() || !object->hasContactResponse()) return false;
      const auto* owner = static_cast<const ColliderProxy*>(object->getUserPointer());
      if (owner == nullptr || owner->collider->SeeThrough()) return false;
      return ClosestConvexResultCallback::needsCollision(proxy);
    }
  } first(ToBullet(origin), ToBullet(origin + way));
  const btSphereShape ball(radius);
  btTransform from;
  from.setIdentity();
  from.setOrigin(ToBullet(origin));
  btTransform to = from;
  to.setOrigin(ToBullet(origin + way));
  dynamics_->convexSweepTest(&ball, from, to, first);
  if (!first.hasHit()) return false;

  hit.distance = first.m_closestHitFraction * maxDistance;
  hit.point = FromBullet(first.m_hitPointWorld);
  hit.normal = FromBullet(first.m_hitNormalWorld.normalized());
  hit.collider = ProxyOf(*first.m_hitCollisionObject).collider;
  return true;
}

}  // namespace engine
