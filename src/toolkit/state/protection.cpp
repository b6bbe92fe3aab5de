/*
 * Accessors for an entity's protection state. The mitigation percentages and prevention flags are
 * runtime state that is not saved, while effectProtection and ignoreAbilityCollision are settings.
 */
#include "engine/core/scalar.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

float Tarq_StateManager::GetMeleeDamageMitigationPercentage() const { return mitigateMeleeDamagePercentage; }

float Tarq_StateManager::GetProjectileAndRayCastDamageMitigationPercentage() const {
  return mitigateProjectileAndRaycastDamagePercentage;
}

// The amount is added to the running total, so adjustments stack: from 0, adding 20 and then -5
// leaves 15.
void Tarq_StateManager::AdjustMeleeDamageMitigationPercentage(float amount) {
  mitigateMeleeDamagePercentage = engine::FiniteSum(mitigateMeleeDamagePercentage, amount);
}

void Tarq_StateManager::AdjustProjectileAndRayCastDamageMitigationPercentage(float amount) {
  mitigateProjectileAndRaycastDamagePercentage =
      engine::FiniteSum(mitigateProjectileAndRaycastDamagePercentage, amount);
}

bool Tarq_StateManager::IsPreventingMeleeEffects() const { return preventMeleeEffects; }

bool Tarq_StateManager::IsPreventingProjectileAndRayCastEffects() const { return preventProjectileAndRayCastEffects; }

void Tarq_StateManager::TogglePreventMeleeEffects(bool enabled) { preventMeleeEffects = enabled; }

void Tarq_StateManager::TogglePreventProjectileAndRayCastEffects(bool enabled) {
  preventProjectileAndRayCastEffects = enabled;
}

// AddEffects tests this before parry and block, so neither handler runs while it is on; the
// prevention flags are tested after both.
void Tarq_StateManager::ToggleEffectProtection(bool enabled) { effectProtection = enabled; }

void Tarq_StateManager::ToggleIgnoreAbilityCollision(bool enabled) { ignoreAbilityCollision = enabled; }

}  // namespace tarq
