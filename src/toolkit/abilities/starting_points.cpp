/*
 * Turns an ability's position settings into points and anchor objects in the scene. A starting
 * position goes from settings to a Placement in PlacementOf, then through Locate to a Spot, from
 * which the public methods take a point or the anchor. Target points take another path: a switch
 * on the active travel type reads the targets already stored on the ability. Nothing here looks
 * for new targets, so the target, the tag targets and the stored world and ray-cast positions must
 * be current before a call.
 */
#include "toolkit/abilities/starting_points.h"

#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

Placement PlacementOf(const Tarq_Ability& ability, const EntityPtr& originator, AbilityStartPositionType type,
                      const AdditionalStartingPosition* additional) {
  switch (type) {
    case AbilityStartPositionType::StartPosition: return StartOf(ability);
    case AbilityStartPositionType::ProjectileToStartPosition:
      return {ability.projToStartStartingPosition, ability.projToStartPositionOnObject.GameObject(),
              ability.projToStartPositionOnTag, OFFSETS(ability, projToStartPosition)};
    case AbilityStartPositionType::AdditionalStartPosition:
      if (additional != nullptr) return StartOf(*additional);
      LogDiagnostic(originator,
                    "Additional Start Position was requested but no additional start position object was provided, "
                    "defaulting to start position");
      break;
  }
  return {};
}

// Must agree with the switch in GetTargetPosition: a travel type let through here without a case
// there logs an error and yields a default position.
bool HasTargetPoint(TravelType travel) {
  using enum TravelType;
  return travel != Forward && travel != NoTravel && travel != MouseForward && travel != CustomScript;
}

}  // namespace

// An unknown placement is logged but still located, so the caller gets a Spot either way.
Spot Locate(const Tarq_Ability& ability, const EntityPtr& originator, const Placement& placement) {
  if (!placement.IsKnown()) {
    LogDiagnostic(originator, "{} Error: ability starting position was not correctly determined.", ability.name);
  }
  return placement.Locate(originator, ability.aimedAt());
}

Vector3 Tarq_Ability::GetStartingPosition(const EntityPtr& originator, AbilityStartPositionType type,
                                          const AdditionalStartingPosition* additionalStartPosition) {
  const Placement placement = PlacementOf(*this, originator, type, additionalStartPosition);
  const Spot spot = Locate(*this, originator, placement);
  return spot.anchorFound ? spot.position : spot.position + placement.offsets.Along(*spot.anchor);
}

ObjectHandle Tarq_Ability::GetStartingPositionObject(const EntityPtr& originator, AbilityStartPositionType type,
                                                     const AdditionalStartingPosition* additionalStartPosition) {
  return Locate(*this, originator, PlacementOf(*this, originator, type, additionalStartPosition)).anchor;
}

Vector3 Tarq_Ability::CalculateProjectileStartPosition(const EntityPtr& originator,
                                                       const AdditionalStartingPosition* additionalStartPosition) {
  // Without travel to the target, the projectile appears at the target point itself. With
  // targetTravel off, NearestTag starts at the first tag target, while Forward has no such point
  // and goes on to the configured starting position.
  if (!targetTravel && HasTargetPoint(activeTravelType())) return GetTargetPosition(originator);
  const auto type = additionalStartPosition != nullptr ? AbilityStartPositionType::AdditionalStartPosition
                                                       : AbilityStartPositionType::StartPosition;
  return GetStartingPosition(originator, type, additionalStartPosition);
}

Vector3 Tarq_Ability::GetTargetPosition(const EntityPtr& originator) {
  const Offsets offsets = OFFSETS(*this, selectedTarget);
  const SceneObject& self = *originator->gameObject();
  // A target that has gone gives way to the originator, as it does for a starting position.
  const auto at = [&](const ObjectHandle& object) {
    const SceneObject& base = object ? *object : self;
    return base.position() + offsets.Along(base);
  };
  switch (activeTravelType()) {
    case TravelType::SelectedTarget: return at(target);
    // An empty list becomes a null handle, which `at` replaces with the originator.
    case TravelType::NearestTag: return at(tagTargets.empty() ? nullptr : tagTargets.front());
    case TravelType::Self: return at(originator->gameObject());
    // A picked point has no axes of its own, so the offsets run along those of the originator.
    case TravelType::ToWorld: return worldTargetPosition + offsets.Along(self);
    case TravelType::Mouse2D:
    case TravelType::MouseTarget: return GetMousePosition(originator) + offsets.Along(self);
    case TravelType::Crosshair: return rayCastTargetPosition + offsets.Along(self);
    default: break;
  }
  LogDiagnostic(originator, "{} Error: ability target position was not correctly determined", name);
  return {};
}

}  // namespace tarq
