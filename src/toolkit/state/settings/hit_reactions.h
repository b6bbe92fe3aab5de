#pragma once

#include "toolkit/fwd.h"
#include "toolkit/state/targeter_limitation.h"

namespace tarq {

/// Who may target an entity, and how it reacts to hits.
struct StateHitReactionSettings {
  SETTINGS_OF(StateHitReactionSettings);

  /// Limits on how many tagged objects may target the entity at once.
  SETTING(std::vector<TargeterLimitation>, TargeterLimitations);
  SETTING(std::vector<HitAnimationPtr>, HitAnimations);
  SETTING(bool, activateHitAnimationsFromAbilityHit, true);
  SETTING(bool, activateHitAnimationsFromAbilityEffect, true);
  SETTING(bool, randomizeHitAnimations, false);  // shuffle the candidate hit animations before the probability scan
  SETTING(bool, blockPushEffects, false);        // neither pushed nor lifted

  SETTING(bool, hitsStopMovement, true);
  SETTING(float, hitStopMovementDuration, 1.0F);  // seconds
  SETTING(bool, hitStopMovementFreezePosition, false);
  SETTING(bool, hitStopMovementDisableComponents, true);
  SETTING(bool, blockDuplicateEffectActivation, false);  // the effects' own duplicate allowance is ignored
};

}  // namespace tarq
