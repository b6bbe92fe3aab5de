#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How an ability object goes on to further targets, or comes back.
struct AbilityBounceSettings {
  SETTINGS_OF(AbilityBounceSettings);

  SETTING(bool, bounceMode, false);  // the ability object bounces to further targets after a hit
  SETTING(int, bounceAmount, 3);
  SETTING(float, bounceRange, 20.0F);  // range in which the next bounce target must lie
  SETTING(BounceTarget, bounceTarget, BounceTarget::NearestTarqStateManager);
  SETTING(bool, bounceOnCaster, false);
  SETTING(bool, enableRandomBounce, true);  // bounce candidates are shuffled before the first match is taken
  /// Bouncing starts only after a collision with an object carrying one of startBounceRequiredTags.
  SETTING(bool, startBounceTagRequired, false);
  SETTING(TextList, startBounceRequiredTags);
  SETTING(TextList, bounceTag);  // tags a bounce target must carry for the NearestTag bounce target
  SETTING(Vector3, bouncePositionOffset);
  SETTING(float, bouncePositionForwardOffset, 0.0F);
  SETTING(float, bouncePositionRightOffset, 0.0F);

  SETTING(bool, boomerangMode, false);   // the object flies back to its starting-position object after boomerangDelay
  SETTING(float, boomerangDelay, 0.0F);  // seconds until the object starts returning
};

}  // namespace tarq
