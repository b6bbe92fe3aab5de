#pragma once

#include "toolkit/effects/effect_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What must hold for an effect to activate.
struct EffectConditionSettings {
  SETTINGS_OF(EffectConditionSettings);

  SETTING(bool, effectRandomChance, false);
  SETTING(float, effectRandomChanceProbabilityMin, 0.0F);
  SETTING(float, effectRandomChanceProbabilityMax, 100.0F);

  SETTING(TextList, effectIgnoreTag);
  SETTING(bool, effectIgnoreTagCheckEntity, false);  // test the entity's object
  SETTING(bool, effectIgnoreTagCheckObject, false);  // test the very object that was hit
  SETTING(TextList, effectRequiredTag);              // tags of which at least one must be present
  SETTING(bool, effectRequiredTagCheckEntity, false);
  SETTING(bool, effectRequiredTagCheckObject, false);

  /// The entity must still be near the projectile when the delay is over.
  SETTING(bool, enableEffectActivationRange, false);
  SETTING(float, effectActivationRange, 5.0F);
  SETTING(bool, useProjectileForActivationRange, true);  // the projectile's size is the range

  SETTING(bool, specificPrepareTimeRequried, false);  // the seconds prepared must compare so with prepareTimeToActivate
  SETTING(ArithmeticComparisons, specificPrepareTimeArithmeticComparison, ArithmeticComparisons::GreaterThan);
  SETTING(float, prepareTimeToActivate, 1.0F);
  /// The effect only applies when the ability's effects are applied by splash.
  SETTING(bool, requireSplashToActivate, false);
  SETTING(bool, requireCriticalHitToActivate, false);
};

}  // namespace tarq
