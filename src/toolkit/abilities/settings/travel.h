#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What an ability aims at and how its object gets there.
struct AbilityTravelSettings {
  SETTINGS_OF(AbilityTravelSettings);

  SETTING(TravelType, travelType, TravelType::Forward);
  SETTING(bool, mouseForwardLockX, false);  // pointer aiming: the aimed point takes the originator's x coordinate
  SETTING(bool, mouseForwardLockY, false);  // pointer aiming: the aimed point takes the originator's y coordinate
  SETTING(bool, mouseForwardLockZ, false);  // pointer aiming: the aimed point takes the originator's z coordinate
  /// Pointer aiming: the aimed point is always in front of the originator; otherwise all around.
  SETTING(bool, mouseFrontOnly, false);

  /// NoTravel only: the ability object is a child of the originator and moves with it.
  SETTING(bool, travelWithCaster, false);
  SETTING(TravelPhysics, travelPhysics, TravelPhysics::Velocity);
  SETTING(bool, noTargetStillTravel, true);  // without a target, the ability still fires, forward from the originator
  SETTING(bool, auxiliarySoftTarget, true);  // without a selected target, the soft target is used
  SETTING(bool, startingPositionAuxiliarySoftTarget, false);
  SETTING(bool, targetTravel, true);   // the ability object travels to the target; otherwise it is placed at the target
  SETTING(bool, targetFacing, false);  // CanActivate refuses unless the originator faces the target
  /// The object keeps steering to the target's current position; otherwise it keeps the first direction.
  SETTING(bool, continuouslyTurnToDestination, true);

  SETTING(bool, abilityBeforeTarget, false);  // the target is picked after the activation starts
  SETTING(bool, loopTillTargetFound, true);   // ability before target: keep waiting until a valid target is picked
  SETTING(Tarq_TextureReference, abilityRangeIndicatorImage);
  SETTING(Tarq_TextureReference, abilityWorldTargetIndicatorImage);
  SETTING(Tarq_TextureReference, abilityMouseTargetIndicatorImage);
  /// Ability before target: the world indicator shows the effect radius, including splash.
  SETTING(bool, abilityBeforeTargetWorldIndicatorScaleToEffectRadius, true);
  /// Scale of the world indicator when it is not scaled to the effect radius.
  SETTING(float, abilityBeforeTargetWorldIndicatorScale, 3.0F);
  SETTING(float, abilityBeforeTargetMouseTargetIndicatorLength, 7.0F);

  SETTING(float, seekTargetDelay, 0.0F);  // seconds
  /// Only targets with a tag in selectedTargetOnlyCastOnTag are accepted.
  SETTING(bool, selectedTargetRestrictTargets, false);
  SETTING(TextList, selectedTargetOnlyCastOnTag);  // tags a selected target must carry one of
  SETTING(bool, affectOnlyTarget, false);          // the object affects only its target; otherwise anything in its way
  SETTING(bool, rotateToSelectedTarget, false);
  /// Melee only: the originator keeps turning to the target until the melee object ends.
  SETTING(bool, meleeKeepRotatingToSelectedTarget, false);
  /// How the originator turns when it does not turn to a target.
  SETTING(AbilityNoTargetRotateBehaviour, noTargetRotateBehaviour, AbilityNoTargetRotateBehaviour::CurrentDirection);
  /// Melee only: when the originator's hit prevention switches on, the melee attack stops at once.
  SETTING(bool, hitsStopMeleeAttack, true);
  /// Its name is the type of the component that moves a CustomScript object.
  SETTING(Tarq_ObjectReference, customTravelScript);

  SETTING(TextList, travelNearestTagList);       // tags, in priority order, the NearestTag travel type searches for
  SETTING(float, travelNearestTagRange, 20.0F);  // search range of the NearestTag travel type
  SETTING(bool, travelNearestTagIgnoreOriginator, true);
  SETTING(bool, travelNearestTagRandomiseSearch, true);

  SETTING(float, crossHairRaycastRadius, 1.0F);  // radius of the sphere cast through the crosshair (Crosshair travel)
  /// The crosshair cast always returns the point crossHairRaycastReturnedDistance along the ray instead of a hit point.
  SETTING(bool, crossHairRaycastReturnDistancePointOnly, false);
  /// Distance of the returned point when nothing is hit or only a distance point is wanted.
  SETTING(float, crossHairRaycastReturnedDistance, 30.0F);
  SETTING(bool, crossHairRecordTargetOnActivation, false);  // otherwise the point is taken when the object is created
};

}  // namespace tarq
