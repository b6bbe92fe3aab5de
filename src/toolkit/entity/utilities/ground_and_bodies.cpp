// What lies below an entity, and which part of it is nearest to a point.

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/assets/mesh.h"
#include "engine/core/text.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {
namespace {

using engine::HumanoidBone;
using engine::Physics;

// All in metres
constexpr float kRayLift = 0.2F;  // so that the ray starts above the ground that the entity stands on
constexpr float kRayLength = Tarq_Utilities::kGroundSearchReach;
constexpr float kNoGroundDistance = 100;
constexpr float kGroundedDistance = 0.3F;
constexpr float kFarthestSurface = 3;

// Trigger volumes, such as a pick-up's, carry nobody.
constexpr bool kTriggersAreGround = false;

bool IsNoEntity(const Collider& collider) {
  const Handle<PhysicsBody> body = collider.body();
  return !Tarq_Utilities::IsStaticTarqEntity(body ? body->object() : collider.object());
}

/// Each pair is the first and the last of a run: hands and toes, and fingers.
constexpr std::pair<HumanoidBone, HumanoidBone> ignoredBones[] = {
    {HumanoidBone::LeftHand, HumanoidBone::RightToes},
    {HumanoidBone::LeftThumbProximal, HumanoidBone::RightLittleDistal}};

bool IsIgnored(HumanoidBone bone) {
  return std::ranges::any_of(ignoredBones, [bone](const auto& run) { return run.first <= bone && bone <= run.second; });
}

}  // namespace

float Tarq_Utilities::EntityDistanceFromGround(ObjectHandle entity) {
  if (!entity) return kNoGroundDistance;
  const engine::Ray down{entity->position() + Vector3::Up() * kRayLift, Vector3::Down()};
  // What it holds or wears, a hit box at its feet or a weapon held low, is not the ground that it stands on.
  const auto isGround = [&entity](const Collider& collider) {
    return IsNoEntity(collider) && !collider.object().IsWithin(*entity);
  };
  const auto hit = Physics::RayCast(down, kRayLength, {LayerMask::DefaultForRays(), kTriggersAreGround, isGround});
  return hit ? hit->distance : kNoGroundDistance;
}

bool Tarq_Utilities::EntityIsGrounded(const EntityPtr& entity) {
  const ObjectHandle self = entity ? entity->transform() : nullptr;
  if (!self) return false;
  const Handle<CapsuleCollider> capsule = entity->capsuleCollider();
  if (!capsule) return EntityDistanceFromGround(self) <= kGroundedDistance;

  const auto isGround = [&self](const Collider& collider) {
    SceneObject& object = collider.object();
    return !object.IsWithin(*self) && !IsStaticTarqEntity(object) &&
           !engine::Contains(object.name(), kAbilityObjectMarker);
  };
  // Narrower than the capsule, so that walls do not count, and sunk a little below its feet.
  const float radius = 0.9F * capsule->radius;
  const Vector3 center = self->position() + Vector3::Up() * (0.6F * radius);
  return Physics::CheckSphere(center, radius, {LayerMask::All(), kTriggersAreGround, isGround});
}

ObjectHandle Tarq_Utilities::GetObjectBelowEntity(const EntityPtr& entity) {
  if (!entity || !entity->transform()) return nullptr;
  const Vector3 position = entity->transform()->position();
  for (const EntityPtr& other : GetAllTarqEntitiesInRange(position + Vector3::Down() * 1.5F, 2, true)) {
    const float heightAbove = Dot(position - other->transform()->position(), other->transform()->up());
    if (other != entity && heightAbove > 0.06F && heightAbove < 2.5F) return other->gameObject();
  }
  return nullptr;
}

ObjectHandle Tarq_Utilities::GetClosestBoneFromPosition(const EntityPtr& entity, Vector3 position) {
  if (!entity || !entity->HasTarqStateManager() || !entity->animator()) return nullptr;
  ObjectHandle closest;
  for (int number = 0; number < engine::kHumanoidBoneCount; ++number) {
    const auto kind = static_cast<HumanoidBone>(number);
    const ObjectHandle bone = IsIgnored(kind) ? nullptr : entity->animator()->Bone(kind);
    if (!bone) continue;
    if (!closest || Distance(bone->position(), position) < Distance(closest->position(), position)) closest = bone;
  }
  return closest;
}

Vector3 Tarq_Utilities::GetClosestSurfaceFromPosition(const EntityPtr& entity, Vector3 position) {
  const ObjectHandle self = entity ? entity->transform() : nullptr;
  const auto holder = TraverseObjectForComponent<engine::MeshHolder>(self);
  if (!holder || !holder->mesh) return position;
  const Vector3 local = self->ToLocalPoint(position);
  Vector3 closest;
  float closestDistance = engine::kInfinity;
  for (const Vector3 vertex : holder->mesh->vertices()) {
    if (const float distance = Distance(vertex, local); distance < closestDistance) {
      closest = vertex;
      closestDistance = distance;
    }
  }
  const Vector3 surface = self->ToWorldPoint(closest);
  return Distance(surface, position) <= kFarthestSurface ? surface : position;
}

}  // namespace tarq
