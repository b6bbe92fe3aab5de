/*
 * Reads and changes an entity's health wherever it is kept. healthIntergrationType picks the
 * store, either the local fields or one of the integrations, and the four accessors hide that
 * choice from the adjusting, refilling and regenerating methods. HealthManager refreshes the
 * displays, then leaves or starts the zero-health handling.
 */
#include <algorithm>

#include "engine/core/scalar.h"
#include "toolkit/entity/entity.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

float Tarq_StateManager::currentMaxHealth() {
  switch (healthIntergrationType) {
    case TarqIntegrationType::Brevant: return meEntity()->GetBVMaxAttributeValue(bvHealthID);
    case TarqIntegrationType::Quorrin: return static_cast<float>(meEntity()->GetQuorrinMaxHealth());
    case TarqIntegrationType::Brevant2: return meEntity()->GetBV2MaxAttributeValue(bvHealthID);
    default: return maxHealth;
  }
}

void Tarq_StateManager::SetCurrentMaxHealth(float value) {
  switch (healthIntergrationType) {
    case TarqIntegrationType::Brevant:
    case TarqIntegrationType::Brevant2:
      SetStatValue(bvHealthID, value, healthIntergrationType, BVStatType::Attribute);
      break;
    // The integer store drops any fraction: 99.9 is kept as 99.
    case TarqIntegrationType::Quorrin: meEntity()->SetQuorrinMaxHealth(engine::TruncateToInt(value)); break;
    default: maxHealth = value;
  }
}

float Tarq_StateManager::currentHealth() {
  switch (healthIntergrationType) {
    case TarqIntegrationType::Brevant:
    case TarqIntegrationType::Brevant2: return GetStatValue(bvHealthID, healthIntergrationType, BVStatType::Attribute);
    case TarqIntegrationType::Quorrin: return static_cast<float>(meEntity()->GetQuorrinCurrentHealth());
    default: return healthTarq;
  }
}

void Tarq_StateManager::SetCurrentHealth(float value) {
  switch (healthIntergrationType) {
    case TarqIntegrationType::Brevant:
    case TarqIntegrationType::Brevant2:
      SetStatValue(bvHealthID, value, healthIntergrationType, BVStatType::Attribute);
      break;
    case TarqIntegrationType::Quorrin: meEntity()->SetQuorrinCurrentHealth(engine::TruncateToInt(value)); break;
    default: healthTarq = value;
  }
}

void Tarq_StateManager::RestoreHealth() {
  SetCurrentHealth(currentMaxHealth());
  // A refill given while a last life is still to be reversed is remembered along with its maximum,
  // which HealthOnceLastLifeReversed needs.
  if (lastLifeToReverse_) {
    refillHealthOnceReversed_ = true;
    refilledToMaximum_ = currentMaxHealth();
  }
}

float Tarq_StateManager::HealthOnceLastLifeReversed(float health, float maximum) const {
  // The blows since the refill count against the maximum given back, whether the reversal raised it or lowered it.
  if (!refillHealthOnceReversed_) return health;
  // Shifts the health by the change in maximum. Refilled to 150 and since hit down to 120, an
  // entity whose maximum returns to 100 gets 120 + (100 - 150) = 70; with a maximum of 200 it gets
  // 170.
  return std::min(maximum, engine::FiniteSum(health, engine::FiniteSum(maximum, -refilledToMaximum_)));
}

void Tarq_StateManager::RefillManaOnceLastLifeReversed() {
  // Once set, the flag survives later calls made with no last life to reverse.
  refillManaOnceReversed_ = refillManaOnceReversed_ || lastLifeToReverse_;
}

void Tarq_StateManager::RefillBlockDurabilityOnceLastLifeReversed() {
  refillBlockDurabilityOnceReversed_ = refillBlockDurabilityOnceReversed_ || lastLifeToReverse_;
}

void Tarq_StateManager::AdjustHealth(float amount) {
  SetCurrentHealth(engine::FiniteSum(currentHealth(), amount));
  if (amount < 0) ShowHealthReductionImage(false);
}

void Tarq_StateManager::AdjustMaxHealth(float amount, bool restoreFullHealth) {
  SetCurrentMaxHealth(engine::FiniteSum(currentMaxHealth(), amount));
  // RestoreHealth reads the maximum afresh, so the new one must be stored first.
  if (restoreFullHealth) RestoreHealth();
}

void Tarq_StateManager::AdjustHealthRegen(float amount) {
  healthRegenPerSecond = std::max(0.0F, engine::FiniteSum(healthRegenPerSecond, amount));
}

void Tarq_StateManager::RegenHealth() {
  const float most = std::max(0.0F, currentMaxHealth());
  const float before = currentHealth();
  const bool regenerates = !entityZeroHealthReached && before != 0 && healthRegenPerSecond > 0;
  // The clamp applies even without regeneration, so health above a lowered maximum is pulled down.
  // At 95 of 100 with 10 per second, one call reaches 105 and is cut to 100. Health of exactly
  // zero does not recover here.
  const float after = engine::Clamp(regenerates ? before + healthRegenPerSecond : before, 0.0F, most);
  if (after != before) SetCurrentHealth(after);
}

void Tarq_StateManager::HealthManager() {
  UpdateHealthGUI();
  if (currentHealth() > 0) {
    LeaveZeroHealth();
  } else {
    StartRoutine(ZeroHealthManager());
  }
}

}  // namespace tarq
