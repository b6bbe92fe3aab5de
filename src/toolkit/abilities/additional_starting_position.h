#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A further place from which one more of an ability's objects starts when it initiates.
struct AdditionalStartingPosition {
  SETTINGS_OF(AdditionalStartingPosition);

  SETTING(AbilityInitiationDelayType, startingDelayType, AbilityInitiationDelayType::AfterDelay);
  SETTING(float, startingDelay, 0.0F);  // seconds after the main object before the extra object is created
  /// Initiating-animation progress (0 to 100) at which the extra object is created.
  SETTING(float, startingDelayInitiatingAnimationPercentage, 50.0F);
  SETTING(StartingPosition, startingPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, startingPositionOnObject);
  SETTING(std::string, startingPositionOnTag);
  SETTING(Vector3, startingPositionOffset);
  SETTING(float, startingPositionForwardOffset, 0.0F);
  SETTING(float, startingPositionRightOffset, 0.0F);
  SETTING(Vector3, startingRotation);             // Euler angles
  SETTING(bool, setEulerRotation, false);         // not read: the ability's own setting applies
  SETTING(bool, repeatInitiatingGraphic, false);  // the initiating graphic is shown again at this starting point
  /// Seconds before that repeated graphic is shown, scaled by the initiation speed adjustments.
  SETTING(float, repeatInitiatingGraphicDelay, 0.3F);

  SETTING(bool, useWeaponTrail, false);  // melee: the equipped weapon's trail is shown for the extra strike
  SETTING(int, weaponTrailGraphicIteration, 0);
};

}  // namespace tarq
