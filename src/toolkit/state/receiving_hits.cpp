/*
 * Takes one ability hit from its arrival to the entity's visible reaction. AddEffects alerts the
 * entity's navigation, then lets effect protection, a parry or the prevention flags end the hit.
 * What gets through is applied as an impact, and its effects are started in a separate routine.
 * The hit animation comes last, after a short wait.
 */
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/potency_stat_modifications.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

// Seconds
constexpr float kPushDuration = 0.3F;
constexpr float kReactionDelay = 0.01F;

// The shares add up before a single roll: a base of 10, a stat share of 5 and a global adjustment
// of 5 roll against 20. Without an originator the global adjustment is left out.
bool RollCriticalHit(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (!ability.enableCriticalHit) return false;
  float chance = ability.potencyCriticalHitBaseChance;
  if (ability.potencyCriticalHitEnableChanceStatModification) {
    chance += ability.potencyCriticalHitChanceStatModification.ShareOfStat(originator);
  }
  if (originator) chance += originator->GetAbilityGlobalCritChanceAdjustment();
  return Tarq_Utilities::DiceRoll(0, chance);
}

Vector3 PushOrigin(const AbilityHit& hit) {
  const ObjectHandle attacker = hit.originator ? hit.originator->gameObject() : nullptr;
  return attacker && hit.abilityType == AbilityType::Melee ? attacker->position() : hit.hitPoint;
}

}  // namespace

Routine Tarq_StateManager::AddEffects(AbilityHit hit) {
  const Handle<Tarq_StateManager> self = this;
  const EntityPtr entity = meEntity();
  entity->AINavigationAlert(hit.originator);
  if (effectProtection) co_return;
  if (entity->ActivateCurrentEquippedWeaponParryHandler(hit.originator, hit.abilityType, hit.hitPoint,
                                                        hit.overrideWeaponParrying)) {
    co_return;
  }
  // A block does not end the hit: impact and effects still follow, and only the hit animation is
  // dropped. A hit flagged isEffectLink never asks for block durability to be reduced.
  const bool blockSuccessful = entity->ActivateCurrentEquippedWeaponBlockHandler(
      hit.originator, hit.abilityType, hit.hitPoint, hit.overrideWeaponBlocking,
      hit.reduceWeaponBlockDurability && !hit.isEffectLink);
  // Preventing projectile effects stops melee hits too.
  if (preventProjectileAndRayCastEffects || (preventMeleeEffects && hit.abilityType == AbilityType::Melee)) co_return;

  ApplyImpact(hit);
  // Rolled once per hit, so its effects are all critical or none is.
  const bool critical = RollCriticalHit(*hit.ability, hit.originator);
  if (IsActive(hit.objectHit)) {
    StartRoutine(ActivateEffects(hit.abilityName, hit.effects, hit.originator, hit.abilityType, critical,
                                 hit.projectile, hit.objectHit, hit.hitPoint));
  }

  co_await WaitSeconds(kReactionDelay);
  if (!activateHitAnimationsFromAbilityHit || !hit.activateAnimationFromHit || blockSuccessful) co_return;
  if (hit.activateAnimationFromHitDelay > 0) co_await WaitSeconds(hit.activateAnimationFromHitDelay);
  if (self) ReactToHit(hit);
}

void Tarq_StateManager::ApplyImpact(const AbilityHit& hit) {
  const Tarq_Ability& ability = *hit.ability;
  if (ability.defyEntityGravityOnImpact) {
    // Run on the shared host, as disabling this component stops its own routines and would cut the
    // defiance short.
    Tarq_Utilities::RunOnHost(meEntity()->DefyOriginatorGravity(ability.defyEntityGravityOnImpactDuration,
                                                                ability.defyEntityGravityOnImpactDelay, true));
  }
  if (hit.pushAmount > 0 || hit.liftAmount > 0) {
    meEntity()->Push(hit.pushAmount, PushOrigin(hit), kPushDuration, hit.liftAmount, hit.pushDelay);
  }
}

void Tarq_StateManager::ReactToHit(const AbilityHit& hit) {
  const bool preferAir = hit.ability->activateAnimationFromHitUseAirAnimation;
  // Asked only after the waits, so that a fall in the meantime also suppresses the flinch.
  if (Fallen()) return;
  if (hit.activateAnimationFromHitClip) {
    StartRoutine(Tarq_Utilities::RunAnimationClip(meEntity(), hit.activateAnimationFromHitClip, true));
  } else if (hit.specificAnimationToActivate.empty()) {
    ActivateHitAnimation(preferAir);
  } else {
    ActivateHitAnimation(hit.specificAnimationToActivate, true, preferAir);
  }
}

void Tarq_StateManager::HitStopMovement() {
  if (!hitsStopMovement) return;
  // If disabling cuts this routine off, the stop stays recorded and the next enable releases it.
  StartRoutine(
      StopMovementFor(hitStopMovementDuration, hitStopMovementFreezePosition, hitStopMovementDisableComponents));
}

}  // namespace tarq
