#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// An ability's cooldown, lifetime, toggle and range.
struct AbilityTimingSettings {
  SETTINGS_OF(AbilityTimingSettings);

  SETTING(float, abilityRecast, 0.0F);  // base cooldown in seconds before the ability can be activated again
  /// The cooldown starts when the ability object ends instead of at initiation.
  SETTING(bool, startRecastAfterAbilityEnd, false);
  SETTING(float, travelSpeed, 20.0F);  // metres a second
  /// Seconds until the ability object ends when above 0, after the initiation speed adjustments.
  SETTING(float, duration, 10.0F);

  SETTING(AbilityToggle, abilityToggle, AbilityToggle::Off);
  SETTING(bool, canCastWhenToggled, true);  // other abilities can be activated while this one is toggled on
  SETTING(bool, repeatInitiatingAnimationWhilstToggled, true);

  SETTING(bool, useRange, false);  // CanActivate refuses unless the target lies within the range bounds below
  SETTING(float, selectedTargetRangeGreaterThan, 0.0F);  // the least distance
  SETTING(float, selectedTargetRangeLessThan, 100.0F);   // the greatest distance
  SETTING(Vector3, selectedTargetOffset);
  SETTING(float, selectedTargetForwardOffset, 0.0F);
  SETTING(float, selectedTargetRightOffset, 0.0F);
  /// The ability may miss according to the originator's miss chance; otherwise it always goes where it aims.
  SETTING(bool, abilityCanMiss, true);
};

}  // namespace tarq
