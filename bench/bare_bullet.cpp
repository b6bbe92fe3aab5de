/*
 * Runs Bullet with bodies that the caller places, and counts the pairs that touch. Bodies enter
 * the world in their constructor and leave it in their destructor, so the world must outlive them.
 */
#include "bare_bullet.h"

namespace bench {

// Only triggers have mass, which makes them dynamic, so Bullet moves them by their velocity
// between calls to SetPosition.
BareBullet::Body::Body(BareBullet& bullet, Kind kind, std::unique_ptr<btCollisionShape> shape, engine::Vector3 position)
    : world_(bullet.world_), shape_(std::move(shape)), body_(kind == Kind::Trigger ? 1 : 0, nullptr, shape_.get()) {
  SetPosition(position);
  if (kind != Kind::Fixed) {
    body_.setCollisionFlags(kind == Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body_.setActivationState(DISABLE_DEACTIVATION);
  }
  // Explicit filters, because Bullet would otherwise keep fixed and kinematic bodies from pairing
  // with each other.
  world_.addRigidBody(&body_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

BareBullet::BareBullet() {
  world_.setGravity({0, 0, 0});
  // Marks the warning about two static bodies as already given, so that Bullet's debug builds do
  // not print it.
  dispatcher_.setDispatcherFlags(dispatcher_.getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
}

int BareBullet::Step(float seconds) {
  // With zero substeps Bullet takes the whole time as one step instead of cutting it into its own
  // fixed ones.
  world_.stepSimulation(seconds, 0);
  int touching = 0;
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    // A manifold can outlive the touch or precede it, so only those with contact points count.
    if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
  }
  return touching;
}

}  // namespace bench
