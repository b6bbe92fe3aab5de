#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// How an ability holds its originator still.
struct AbilityMovementStopSettings {
  SETTINGS_OF(AbilityMovementStopSettings);

  SETTING(bool, stopMovementOnInitiate, false);  // the originator stops moving while initiating
  /// Seconds; 0 lasts as long as the animation, or until a toggle is released.
  SETTING(float, stopMovementOnInitiateDuration, 0.5F);
  SETTING(bool, stopMovementOnInitiateFreezePosition, false);
  SETTING(bool, stopMovementOnInitiateDisableComponents, true);
  SETTING(bool, stopMovementOnInitiateRaiseEvent, false);

  SETTING(bool, stopMovementOnPreparing, false);
  SETTING(float, stopMovementOnPreparingDuration, 0.5F);  // seconds; 0 lasts until preparing ends
  SETTING(bool, stopMovementOnPreparingFreezePosition, false);
  SETTING(bool, stopMovementOnPreparingDisableComponents, true);
  SETTING(bool, stopMovementOnPreparingRaiseEvent, false);
};

}  // namespace tarq
