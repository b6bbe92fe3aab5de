/*
 * Passes what this entity's object touches on to the projectile that carries it. Entering, staying
 * and leaving contacts go through Forward, which picks the other party and a hit point, while
 * particle hits go straight to ForwardContact. There a contact is dropped unless ForwardsContacts
 * agrees, and is otherwise counted by the Tarq_Projectile on the linked object.
 */
#include <utility>

#include "toolkit/abilities/object_queries.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

void Forward(Tarq_StateManager& state, const engine::Contact& contact, CollisionType type) {
  // A trigger contact reports this object's own position as the hit point; firstPoint is read for
  // other contacts only.
  state.ForwardContact(PartnerOf(contact), type, contact.isTrigger ? state.object().position() : contact.firstPoint());
}

}  // namespace

void Tarq_StateManager::OnContactEnter(const engine::Contact& contact) {
  Forward(*this, contact, CollisionType::OnEnter);
}

void Tarq_StateManager::OnContactStay(const engine::Contact& contact) {
  Forward(*this, contact, CollisionType::OnStay);
}

void Tarq_StateManager::OnContactExit(const engine::Contact& contact) {
  Forward(*this, contact, CollisionType::OnExit);
}

void Tarq_StateManager::OnParticleHit(SceneObject& other) { ForwardContact(other, CollisionType::Particle, {}); }

bool Tarq_StateManager::ForwardsContacts() const {
  return surroundingObjectLinkedProjectile && enabled() && IsNamedAsCarried(object());
}

void Tarq_StateManager::ForwardContact(ObjectHandle collidedObject, CollisionType collisionType, Vector3 hitPoint) {
  if (!ForwardsContacts()) return;
  if (const auto carrier = surroundingObjectLinkedProjectile->GetComponent<Tarq_Projectile>()) {
    carrier->CountContact(std::move(collidedObject), collisionType, hitPoint, meEntity());
  }
}

}  // namespace tarq
