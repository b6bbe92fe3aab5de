#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The flight of a graphic, or of the object itself, to where the ability will start.
struct AbilityProjectileToStartSettings {
  SETTINGS_OF(AbilityProjectileToStartSettings);

  SETTING(bool, useProjectileToStartPosition, false);
  /// During which stage that travel starts: Preparing or Initiating.
  SETTING(ProjectileToStartType, projectileToStartType, ProjectileToStartType::Preparing);
  SETTING(float, projToStartDelay, 0.0F);  // seconds, scaled by the stage's speed adjustment
  /// The ability object itself makes that travel; otherwise projToStartPosGraphic does.
  SETTING(bool, useOriginalProjectilePTS, false);
  SETTING(Tarq_GameObjectReference, projToStartPosGraphic);  // graphic that travels to the starting position
  SETTING(Tarq_GameObjectReference, projToStartPosSubGraphic);
  SETTING(float, projToStartPosDuration, 5.0F);  // seconds
  SETTING(StartingPosition, projToStartStartingPosition, StartingPosition::Self);
  SETTING(bool, projToStartRotateToTarget, false);    // the travelling graphic turns to the target
  SETTING(Vector3, projToStartRotation);              // Euler angles
  SETTING(bool, projToStartSetEulerRotation, false);  // it takes the starting point's rotation
  SETTING(Tarq_GameObjectReference, projToStartPositionOnObject);
  SETTING(std::string, projToStartPositionOnTag);
  SETTING(Vector3, projToStartPositionOffset);
  SETTING(float, projToStartPositionForwardOffset, 0.0F);
  SETTING(float, projToStartPositionRightOffset, 0.0F);
  SETTING(bool, projToStartHoverOnSpot, false);  // the graphic hovers where it arrives
  SETTING(float, projToStartHoverDistance, 0.4F);
  SETTING(bool, projToStartTravelToAbilityStartPosition, true);
  SETTING(bool, projToStartMoveWithTarget, true);
  SETTING(float, projToStartReachPositionTime, 2.0F);  // seconds
  SETTING(float, projToStartTravelDelay, 0.0F);        // seconds
};

}  // namespace tarq
