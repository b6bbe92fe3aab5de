/*
 * Turns the pointer and the crosshair into world positions, and turns the originator to face what
 * its ability aims at. A ray through the camera comes first; a physics cast along it may supply a
 * hit, and a fixed distance along the ray stands in when no hit is usable. Turning happens in two
 * stages: towards the ability's aim, then, for forward travel or where a target is lacking or not
 * to be faced, by the no-target behaviour. The second stage runs later, so its heading prevails
 * when both apply.
 */
#include "toolkit/abilities/aiming.h"

#include <optional>

#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

using engine::Physics;
using engine::Ray;
using engine::RayHit;

constexpr float kCrosshairReach = 600;  // metres
constexpr float kPointerInAir = 50;     // metres along the ray, when the pointer is over nothing

Ray StraightAhead(const EntityPtr& entity) {
  return {entity->gameObject()->position(), entity->gameObject()->forward()};
}

/// The originator, or what it holds or wears that stands in the way of its view: its weapons and hit boxes say.
bool IsOwnPart(const SceneObject& object, const EntityPtr& originator) {
  return object.IsWithin(*originator->gameObject());
}

/// Only a cast that finds two things or more, in a scene with a terrain, takes a hit.
std::optional<RayHit> CrosshairHit(const Tarq_Ability& ability, const EntityPtr& originator, const Ray& ray) {
  const Handle<engine::TerrainCollider> terrain = Physics::activeTerrain();
  if (ability.crossHairRaycastReturnDistancePointOnly || !terrain) return std::nullopt;
  const auto hits = Physics::SphereCastAll(ray, ability.crossHairRaycastRadius, kCrosshairReach, ability.affectLayer);
  // The originator's own parts and the terrain count towards these two, though the loop below
  // passes over them: a lone enemy hit gives nothing, an enemy plus the ground gives the enemy.
  if (hits.size() < 2) return std::nullopt;
  for (const RayHit& hit : hits) {
    if (!IsOwnPart(*hit.object, originator) && hit.object != &terrain->object()) return hit;
  }
  return std::nullopt;
}

void Face(const EntityPtr& originator, Vector3 point) {
  if (originator->isInTheAir()) {
    originator->LookAt(point);
  } else {
    originator->TurnTo(point);
  }
}

void TurnToAim(Tarq_Ability& ability, const EntityPtr& originator) {
  switch (ability.activeTravelType()) {
    case TravelType::SelectedTarget:
    case TravelType::NearestTag:
      if (ability.target) Face(originator, ability.target->position());
      break;
    case TravelType::ToWorld: Face(originator, ability.worldTargetPosition); break;
    case TravelType::Mouse2D:
    case TravelType::MouseForward:
    case TravelType::MouseTarget:
      if (originator->Camera()) originator->LookAt(ability.GetMousePosition(originator));
      break;
    // The stored point is used without a new cast, so it must be set before the turn.
    case TravelType::Crosshair: originator->TurnTo(ability.rayCastTargetPosition); break;
    default: break;
  }
  // Runs after the switch, so a melee ability with a target ends up facing that target, whatever
  // its travel type chose.
  if (ability.abilityType == AbilityType::Melee && ability.target) {
    originator->TurnTo(ability.target->position() + ability.GetMissChancePositionOffset(originator));
  }
}

void TurnWithoutTarget(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.noTargetRotateBehaviour == AbilityNoTargetRotateBehaviour::CurrentDirection) return;
  // The pointer and the camera are the player's: a fighter that may not read the player's input keeps its heading.
  if (!originator->CanActivateAbilitiesFromTriggers()) return;
  const Handle<Camera> camera = originator->Camera();
  if (!camera) return;

  Vector3 point;
  if (ability.noTargetRotateBehaviour == AbilityNoTargetRotateBehaviour::MousePosition) {
    point = ability.GetMousePosition(originator);
  } else {
    const Vector3 heading = camera->object().forward().WithY(0);
    // A camera looking straight up or down leaves no horizontal heading, so the originator stays
    // as it is.
    if (heading.IsZero()) return;
    // Any point along the heading would do. From (5, 2, 3), a camera forward of (0.6, -0.8, 0)
    // flattens to (0.6, 0, 0), normalizes to (1, 0, 0) and gives (6, 2, 3).
    point = originator->gameObject()->position() + heading.Normalized();
  }
  originator->TurnTo(point + ability.GetMissChancePositionOffset(originator));
}

}  // namespace

Ray PointerRay(const EntityPtr& entity) {
  const Handle<Camera> camera = entity->Camera();
  const Vector3 pointer = entity->inputManager().GetMousePosition();
  return camera ? camera->RayThroughScreenPoint({pointer.x, pointer.y}) : StraightAhead(entity);
}

Ray CrosshairRay(const EntityPtr& entity) {
  const Handle<Camera> camera = entity->Camera();
  const Vector3 crosshair = entity->crossHairPosition();
  return camera ? camera->RayThroughViewportPoint({crosshair.x, crosshair.y}) : StraightAhead(entity);
}

Vector3 Tarq_Ability::GetCrosshairRayCastPosition(const EntityPtr& originator) {
  const Ray ray = CrosshairRay(originator);
  if (const std::optional<RayHit> hit = CrosshairHit(*this, originator, ray)) {
    LogDiagnostic(originator, "{} activation - crosshair target aquired: {}", name, hit->object->name());
    // A hit point of exactly zero counts as no position, and the fixed distance along the ray is
    // used instead.
    if (!hit->point.IsZero()) return hit->point;
  }
  return ray.PointAt(crossHairRaycastReturnedDistance);
}

Vector3 Tarq_Ability::GetMousePosition(const EntityPtr& originator) {
  const Ray ray = PointerRay(originator);
  const std::optional<RayHit> hit = mouseFrontOnly ? std::nullopt : Physics::RayCast(ray);
  // The ray is cast once: a hit on the originator or an ability object is dropped for the point in
  // the air, not searched behind.
  const bool onSomething = hit && !IsOwnPart(*hit->object, originator) && !IsNamedAsAbilityObject(*hit->object);
  const Vector3 point = onSomething ? hit->point : ray.PointAt(kPointerInAir);

  const Vector3 own = originator->gameObject()->position();
  // A locked axis keeps the originator's own coordinate. With only Y locked, own (2, 0, 5) and
  // point (10, 3, 20) give (10, 0, 20).
  return {mouseForwardLockX ? own.x : point.x, mouseForwardLockY ? own.y : point.y,
          mouseForwardLockZ ? own.z : point.z};
}

Vector3 Tarq_Ability::GetMissChancePositionOffset(const EntityPtr& originator) {
  // Zero for an ability that cannot miss, so callers add it unconditionally.
  return abilityCanMiss ? originator->GetMissChancePositionOffset() : Vector3();
}

void Tarq_Ability::RotateOriginatorToTarget(const EntityPtr& originator) {
  if (!originator->gameObject()) return;
  const TravelType travel = activeTravelType();
  if (rotateToSelectedTarget || travel == TravelType::MouseForward) TurnToAim(*this, originator);

  const bool mayLackTarget =
      travel == TravelType::SelectedTarget || (abilityType == AbilityType::Melee && noTargetStillTravel);
  // A selected target alone does not prevent this turn: with rotateToSelectedTarget off, the
  // no-target behaviour still decides the heading.
  if (travel == TravelType::Forward || (mayLackTarget && !(rotateToSelectedTarget && target))) {
    TurnWithoutTarget(*this, originator);
  }
}

}  // namespace tarq
