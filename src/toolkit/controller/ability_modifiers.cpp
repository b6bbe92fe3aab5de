/*
 * Holds the controller's global changes to its abilities as running totals that the adjusters add
 * to and the getters read back. Prepare time, initiation speed and cooldown are percentage scales,
 * changed and read through two shared helpers, while crit chance, crit potency and miss chance are
 * plain sums with no floor. A miss turns into a random position offset, rolled anew at each
 * request.
 */
#include "engine/core/random.h"
#include "engine/core/scalar.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

constexpr float kSmallestScale = 0.1F;  // percent

// A stored 0 counts as no adjustment and reads as 100, the full value.
float ReadScale(float percentage) { return percentage == 0 ? 100 : percentage; }

// A total below zero is raised to the smallest scale: 30 adjusted by -50 gives -20, stored as 0.1.
void AdjustScale(float& percentage, float amount) {
  percentage = engine::FiniteSum(percentage, amount);
  if (percentage < 0) percentage = kSmallestScale;
}

}  // namespace

float Tarq_Controller::GetAbilityGlobalPrepareTimeAdjustment() const {
  return ReadScale(globalAbilityPrepareTimeAdjustment);
}

float Tarq_Controller::GetAbilityGlobalInitiationSpeedAdjustment() const {
  return ReadScale(globalAbilityInitiationSpeedAdjustment);
}

float Tarq_Controller::GetAbilityGlobalCooldownAdjustment() const { return ReadScale(globalAbilityCoolDownAdjustment); }

float Tarq_Controller::GetAbilityGlobalCritChanceAdjustment() const { return globalAbilityCritChanceAdjustment; }

float Tarq_Controller::GetAbilityGlobalCritPotencyAdjustment() const { return globalAbilityCritPotencyAdjustment; }

void Tarq_Controller::AdjustAbilityGlobalPrepareTime(float value) {
  AdjustScale(globalAbilityPrepareTimeAdjustment, value);
}

void Tarq_Controller::AdjustAbilityGlobalInitiationSpeedAdjustment(float value) {
  AdjustScale(globalAbilityInitiationSpeedAdjustment, value);
}

void Tarq_Controller::AdjustAbilityGlobalCooldown(float value) { AdjustScale(globalAbilityCoolDownAdjustment, value); }

void Tarq_Controller::AdjustAbilityGlobalCritChance(float value) {
  globalAbilityCritChanceAdjustment = engine::FiniteSum(globalAbilityCritChanceAdjustment, value);
}

void Tarq_Controller::AdjustAbilityGlobalCritPotency(float value) {
  globalAbilityCritPotencyAdjustment = engine::FiniteSum(globalAbilityCritPotencyAdjustment, value);
}

void Tarq_Controller::AdjustGlobalAbilityMissChance(float value) {
  globalAbilityMissChance = engine::FiniteSum(globalAbilityMissChance, value);
}

// A chance of 0 skips the roll altogether. On a miss each axis is drawn on its own between its two
// bounds; otherwise the default offset comes back.
Vector3 Tarq_Controller::GetMissChancePositionOffset() {
  if (globalAbilityMissChance == 0 || !Tarq_Utilities::DiceRoll(1, globalAbilityMissChance)) return {};
  return {Random::Range(abilityMissMinOffset.x, abilityMissMaxOffset.x),
          Random::Range(abilityMissMinOffset.y, abilityMissMaxOffset.y),
          Random::Range(abilityMissMinOffset.z, abilityMissMaxOffset.z)};
}

}  // namespace tarq
