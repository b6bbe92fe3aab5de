#include <utility>

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

void Forward(Tarq_StateManager& state, const engine::Contact& contact, CollisionType type) {
  if (contact.isTrigger) {
    state.ForwardContact(contact.otherObject, type, state.object().position());
  } else {
    state.ForwardContact(contact.otherBodyObject, type, contact.firstPoint());
  }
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

void Tarq_StateManager::ForwardContact(ObjectHandle collidedObject, CollisionType collisionType, Vector3 hitPoint) {
  if (!surroundingObjectLinkedProjectile || !enabled() || !engine::Contains(name(), kCarriedMarker)) return;
  if (const auto carrier = surroundingObjectLinkedProjectile->GetComponent<Tarq_Projectile>()) {
    carrier->ActivateCollision(std::move(collidedObject), collisionType, hitPoint);
  }
}

}  // namespace tarq
