/*
 * Works out the potency of one hit from the designed value, which it leaves unchanged for the
 * next. CalculatePotencyValue folds in the stat modifications in list order, adds the critical
 * share, then applies mitigation and the cut to a whole number. The order matters: the critical
 * percentage is taken of the value with the stats in it, and mitigation sees the enhanced damage.
 */
#include "engine/core/text.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

float OperandOf(const PotencyStatModifications& modification, const EntityPtr& target, const EntityPtr& originator) {
  switch (modification.statSource) {
    case ActivateOn::Entity: return modification.ShareOfStat(target);
    case ActivateOn::Originator: return modification.ShareOfStat(originator);
    case ActivateOn::BothSimultaneously: {
      // An entity that hits itself counts once: a share of 10 gives 10, not 20.
      const bool selfHit = originator && originator->gameObject() == target->gameObject();
      return modification.ShareOfStat(originator) + (selfHit ? 0 : modification.ShareOfStat(target));
    }
  }
  return 0;
}

float CriticalPercentage(const Effect& effect, const EntityPtr& originator) {
  float percentage = effect.potencyCriticalHitBasePercentageEnhancement;
  if (effect.potencyCriticalHitEnablePercentageEnhancementStatModification) {
    percentage += effect.potencyCriticalHitPercentageEnhancementStatModification.ShareOfStat(originator);
  }
  // The percentages are summed before use, so 50, 10 and 5 make 65. Without an originator only the
  // base is left, as ShareOfStat gives 0 for null.
  return originator ? percentage + originator->GetAbilityGlobalCritPotencyAdjustment() : percentage;
}

/// Projectile mitigation also covers a melee hit on an entity that has no melee mitigation.
float Mitigated(float damage, const Tarq_IEntity& target, AbilityType abilityType) {
  const float melee = abilityType == AbilityType::Melee ? target.meleeDamageMitigationPercentage() : 0;
  const float percentage = melee > 0 ? melee : target.projectileDamageMitigationPercentage();
  // Damage is negative, so the share is added with its sign turned: -40 at 25 percent becomes -40
  // + 10 = -30. Above 100 percent the result turns positive, which WholeAdjustment then makes 0.
  return percentage > 0 ? damage + damage * (percentage / -100) : damage;
}

/// Stats and mitigation can cancel an adjustment, but never turn damage into healing or the other way round.
float WholeAdjustment(float value, float designed) {
  const bool flipped = (designed > 0 && value < 0) || (designed < 0 && value > 0);
  // A designed -5 that stats raise to 3 has changed sign and gives 0, while -7.8 is cut to -7.
  return flipped ? 0 : static_cast<float>(engine::TruncateToInt(value));
}

}  // namespace

float PotencyStatModifications::ShareOfStat(const EntityPtr& entity) const {
  if (!entity) return 0;
  return Tarq_Utilities::PercentageOfValue(percentageValue,
                                           entity->GetStatValue(statName, statIntegrationType, BVStatType::Stat));
}

float PotencyStatModifications::Combine(float value, float operand) const {
  // The running value is the left operand, so list order counts: 10 plus 5, then times 2, gives
  // 30; the other way round it gives 25.
  switch (arithmeticOperator) {
    case ArithmeticOperators::Add: return value + operand;
    case ArithmeticOperators::Minus: return value - operand;
    case ArithmeticOperators::Divide: return operand != 0 ? value / operand : value;
    case ArithmeticOperators::Multiply: return value * operand;
  }
  return value;
}

float Effect::CalculatePotencyValue(const EntityPtr& target, const EntityPtr& originator, bool wasCriticalHit) {
  float value = potency;
  if (modifyPotencyUsingStats) {
    for (const PotencyStatModifications& modification : potencyStatModifications) {
      const float operand = OperandOf(modification, target, originator);
      // Skipping 0 keeps a Multiply by an absent stat from wiping out the value.
      if (operand != 0) value = modification.Combine(value, operand);  // a missing stat reads 0
    }
  }
  if (enhancePotencyFromCriticalHit && wasCriticalHit) {
    value += Tarq_Utilities::PercentageOfValue(CriticalPercentage(*this, originator), value);
  }
  // The designed potency decides whether this is damage, whatever sign the value has by now.
  // Mitigation needs this exact name once trimmed, whereas the whole-number rule below covers
  // names that merely contain "Adjust"; other effects keep their fraction.
  if (potency < 0 && engine::Trim(effectName) == "AdjustHealth") value = Mitigated(value, *target, effectAbilityType);
  return engine::Contains(effectName, "Adjust") ? WholeAdjustment(value, potency) : value;
}

}  // namespace tarq
