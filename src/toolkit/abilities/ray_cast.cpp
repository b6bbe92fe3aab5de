// Firing an ability that is a ray.

#include <algorithm>
#include <utility>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

using engine::Physics;
using engine::Ray;
using engine::RayHit;

/// The ray from the starting position to what the camera sees under the pointer or the crosshair.
std::optional<Ray> AimThroughCamera(Tarq_Ability& ability, const EntityPtr& originator, Vector3 start, Vector3 miss) {
  const Handle<Camera> camera = originator->Camera();
  if (!camera) return std::nullopt;

  const bool crosshair = ability.travelType == TravelType::Crosshair;
  const Vector3 aim = crosshair ? originator->crossHairPosition() : originator->inputManager().GetMousePosition();
  const Vector3 shifted = aim + ability.selectedTargetOffset + miss;
  const Vector2 point(shifted.x, shifted.y);
  const Ray view = crosshair ? camera->RayThroughViewportPoint(point) : camera->RayThroughScreenPoint(point);
  if (ability.startingPosition == StartingPosition::CameraCenter) return view;

  const std::optional<RayHit> seen = Physics::RayCast(view);
  return seen ? Ray(start, seen->point - start) : view;
}

/// Nothing when the camera or the target that it needs is missing.
std::optional<Ray> Aim(Tarq_Ability& ability, const EntityPtr& originator) {
  const Vector3 start = ability.GetStartingPosition(originator, AbilityStartPositionType::StartPosition, nullptr);
  const Vector3 miss = ability.GetMissChancePositionOffset(originator);
  switch (ability.activeTravelType()) {
    case TravelType::Mouse2D:
    case TravelType::MouseForward:
    case TravelType::MouseTarget:
    case TravelType::Crosshair: return AimThroughCamera(ability, originator, start, miss);
    case TravelType::SelectedTarget:
    case TravelType::NearestTag:
      if (!ability.target) return std::nullopt;
      return Ray(start, ability.GetTargetPosition(originator) + miss - start);
    default: return Ray(start, originator->gameObject()->forward() + miss);
  }
}

/// Nearest first.
std::vector<RayHit> GatherHits(const Tarq_Ability& ability, const Ray& ray) {
  const std::optional<RayHit> direct = Physics::RayCast(ray, ability.rayCastLength, ability.affectLayer);
  if (ability.rayCastSingleHit) return direct ? std::vector{*direct} : std::vector<RayHit>();

  std::vector<RayHit> hits =
      Physics::SphereCastAll(ray, ability.rayCastRadius, ability.rayCastLength, ability.affectLayer);
  // A wide sweep grazes the ground long before the ray itself meets anything, so the ground is put where the ray
  // ends. When the ray ended on something else, that comes first: the ground there is only what lies behind it.
  const auto ground =
      std::find_if(hits.begin(), hits.end(), [](const RayHit& hit) { return IsActiveTerrain(hit.object); });
  Handle<Collider> groundBehind;
  if (direct && ground != hits.end()) {
    ground->point = direct->point;
    if (direct->collider != ground->collider) groundBehind = ground->collider;
  }

  const auto rank = [&](const RayHit& hit) {
    return std::pair(SquaredDistance(hit.point, ray.origin), groundBehind && hit.collider == groundBehind);
  };
  std::stable_sort(hits.begin(), hits.end(), [&](const RayHit& a, const RayHit& b) { return rank(a) < rank(b); });
  return hits;
}

/// Follows the ray as far as it gets, showing the end graphic wherever it strikes. An entity with several colliders,
/// a fighter with hit boxes say, is struck once, where the ray first meets it.
std::vector<RayHit> ChooseHits(Tarq_Ability& ability, const EntityPtr& originator, const std::vector<RayHit>& hits) {
  std::vector<RayHit> chosen;
  ObjectList chosenEntities;
  for (RayHit hit : hits) {
    if (hit.collider) {
      const EntityPtr own = Tarq_Utilities::GetStaticTarqEntity(hit.collider->object());
      if (own->gameObject() && IsNamedAsCarried(*own->gameObject())) hit.object = hit.collider->object();
    }
    if (ability.raycastHitAmount > 0 && std::ssize(chosen) >= ability.raycastHitAmount) break;
    if (hit.object->IsWithin(*originator->gameObject()) || IsNamedAsAbilityObject(*hit.object)) continue;
    if (ability.raycastIgnoreTerrain && IsActiveTerrain(hit.object)) continue;
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(hit.object);
    const ObjectHandle entityObject = entity->gameObject();
    if (std::ranges::find(chosenEntities, entityObject) != chosenEntities.end()) continue;

    ability.ActivateGraphicAtPosition(AbilityPositionGraphicType::End, hit.point, {});
    if (!entity->HasTarqStateManager()) {
      if (ability.raycastBlockable) break;
    } else if (!IgnoresAbility(*entity, ability) && PassesTagRules(ability, originator, hit.object)) {
      chosen.push_back(hit);
      chosenEntities.push_back(entityObject);
    }
  }
  return chosen;
}

}  // namespace

void Tarq_Ability::InitiateRayCast(const EntityPtr& originator) {
  const ObjectHandle self = originator->gameObject();
  if (self && travelType == TravelType::Self) {
    LogDiagnostic(originator, "Initiating Raycast to self: {}", self->name());
    ApplyAbilityEffectsToObject(self, originator, nullptr, self->position(), false, false, abilitySecondsPrepared);
  }

  const std::optional<Ray> ray = self ? Aim(*this, originator) : std::nullopt;
  if (!ray) return;
  const std::vector<RayHit> chosen = ChooseHits(*this, originator, GatherHits(*this, *ray));
  if (chosen.empty()) return;

  originator->EnableOriginatorsAbilitiesAfterEvent(abilityID, AbilityEvent::Collision);
  for (const RayHit& hit : chosen) {
    if (!hit.collider) continue;
    const ObjectHandle struck = hit.collider->object();
    SetComboLock(struck);
    LogDiagnostic(originator, "{} raycast hit: {}", name, hit.object->name());
    ApplyAbilityEffectsToObject(struck, originator, nullptr, hit.point, false, false, abilitySecondsPrepared);
  }
}

}  // namespace tarq
