#pragma once

#include "toolkit/effects/effect_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Changes a value by a share of a stat. Also known as Effect::PotencyStatModifications.
struct PotencyStatModifications {
  SETTINGS_OF(PotencyStatModifications);

  SETTING(TarqIntegrationType, statIntegrationType, TarqIntegrationType::Tarq);
  /// How the stat-derived value is combined with the potency.
  SETTING(ArithmeticOperators, arithmeticOperator, ArithmeticOperators::Add);
  SETTING(float, percentageValue, 0.0F);
  /// Whose stat: the hit entity's, the originator's, or both summed.
  SETTING(ActivateOn, statSource, ActivateOn::Entity);
  SETTING(std::string, statName);

  /// percentageValue percent of the entity's stat, whatever statSource says; 0 without an entity.
  float ShareOfStat(const EntityPtr& entity) const;
  /// Applies arithmeticOperator. A division by 0 leaves the value as it is.
  float Combine(float value, float operand) const;
};

}  // namespace tarq
