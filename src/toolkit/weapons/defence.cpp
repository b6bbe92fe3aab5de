// Blocking is held and softens hits; parrying is a short window that cancels a melee hit.

#include <algorithm>
#include <cmath>

#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

// Cosines of the widest angle from straight ahead: about 85 and 78 degrees.
constexpr float kBlockArc = 0.08F;
constexpr float kParryArc = 0.2F;

// Seconds
constexpr float kBarAfterBrokenBlock = 1;
constexpr float kBarAfterWornOutBlock = 4;
constexpr float kParriedAttackerRestriction = 2;

/// Absent when the attacker is gone, as it may be by the time its projectile lands.
ObjectHandle ObjectOf(const EntityPtr& attacker) { return attacker ? attacker->gameObject() : nullptr; }

/// A hit without a point comes from its attacker; with neither, it counts as coming from in front.
bool FacesHit(const SceneObject& defender, const ObjectHandle& attacker, Vector3 hitPoint, float arc) {
  if (hitPoint.IsZero()) {
    if (!attacker) return true;
    hitPoint = attacker->position();
  }
  return Dot((hitPoint - defender.position()).Normalized(), defender.forward()) >= arc;
}

void LookLevelAt(Tarq_IEntity& entity, Vector3 point) { entity.LookAt(point.WithY(entity.gameObject()->position().y)); }

/// What a successful block or parry opens up for the defender.
void OfferCounter(Tarq_IEntity& defender, bool enable, const IdList& abilityIDs, float duration, bool activate,
                  int abilityToActivate) {
  if (enable) {
    for (const int id : abilityIDs) defender.EnableAbilityForDuration(id, duration);
  }
  if (activate) defender.TriggerAbility(abilityToActivate);
}

void SetProtection(const Weapon& weapon, Tarq_IEntity& owner, bool blocking) {
  const float sign = blocking ? 1.0F : -1.0F;
  if (weapon.weaponBlockPreventMeleeEffects) {
    owner.TogglePreventMeleeEffects(blocking);
  } else if (weapon.weaponBlockMitigateMeleeDamagePercentage > 0) {
    owner.AdjustMeleeDamageMitigationPercentage(sign * weapon.weaponBlockMitigateMeleeDamagePercentage);
  }
  if (weapon.weaponBlockPreventProjectileEffects) {
    owner.TogglePreventProjectileAndRayCastEffects(blocking);
  } else if (weapon.weaponBlockMitigateProjectileDamagePercentage > 0) {
    owner.AdjustProjectileMitigationPercentage(sign * weapon.weaponBlockMitigateProjectileDamagePercentage);
  }
}

void SetStat(BlockStatModifications& change, Tarq_IEntity& owner, bool blocking) {
  if (blocking) {
    float amount = change.modificationValue;
    if (change.modifyByPercentOrBaseValue == PercentOrBase::Percent) {
      // The fraction comes first: in single precision that order can fall just short of a whole number.
      amount = amount / 100 * owner.GetStatValue(change.statName, change.statIntegrationType, BVStatType::Stat);
    }
    change.finalStatValueModification = std::trunc(amount);
  }
  const bool raises = blocking == (change.arithmeticOperator == ArithmeticIncrDecrOperators::Increase);
  owner.AdjustStatValue(change.statName, (raises ? 1.0F : -1.0F) * change.finalStatValueModification,
                        change.statIntegrationType, BVStatType::Stat);
}

float BreakBlock(Tarq_IEntity& owner, float bar) {
  owner.PreventWeaponBlockingForDuration(bar);
  owner.StopWeaponBlocking();
  return -1;
}

}  // namespace

void Weapon::ToggleWeaponBlock(const EntityPtr& originator, WeaponState state, bool refresh) {
  const bool blocking = state == WeaponState::Block;
  if (!blocking && state != WeaponState::UnBlock) return;
  if (!enableWeaponBlock && !isWeaponBlocking) return;

  if (!refresh && blocking != isWeaponBlocking) {
    isWeaponBlocking = blocking;
    SetProtection(*this, *originator, blocking);
    for (BlockStatModifications& change : weaponBlockStatModifications) SetStat(change, *originator, blocking);
  }
  if (useWeaponBlockAesthetics) {
    Animate(originator, WeaponState::Block, blocking ? WeaponAnimationType::Start : WeaponAnimationType::Stop);
  }
}

void Weapon::EndBlock(const EntityPtr& originator) {
  if (isWeaponBlocking) ToggleWeaponBlock(originator, WeaponState::UnBlock, false);
}

float Weapon::ActivateBlockHandler(const EntityPtr& originator, const EntityPtr& blockedEntity, AbilityType abilityType,
                                   Vector3 abilityHitPoint, bool interruptWeaponBlock,
                                   bool reduceWeaponBlockDurability) {
  const ObjectHandle attacker = ObjectOf(blockedEntity);
  const bool melee = abilityType == AbilityType::Melee;
  if (interruptWeaponBlock) return BreakBlock(*originator, kBarAfterBrokenBlock);

  if (weaponBlockFaceAbilityRequired) {
    if (!FacesHit(*originator->gameObject(), attacker, abilityHitPoint, kBlockArc)) {
      return BreakBlock(*originator, kBarAfterBrokenBlock);
    }
  } else if (weaponBlockTurnToAbilityHitPoint) {
    if (melee && attacker) originator->TurnTo(attacker);
    if (!melee && !abilityHitPoint.IsZero()) LookLevelAt(*originator, abilityHitPoint);
  }

  if (reduceWeaponBlockDurability && weaponBlockDurabilityReduction > 0) {
    originator->AdjustBlockDurability(-weaponBlockDurabilityReduction);
  }
  if (originator->blockDurability() <= 0) return BreakBlock(*originator, kBarAfterWornOutBlock);

  const float reaction = useWeaponBlockAesthetics ? PlayBlockReaction(originator) : 0;
  if (melee && interruptBlockedMeleeAttack && attacker) {
    blockedEntity->InterruptAbilityActivation();
    blockedEntity->HitRestrictAbilityActivation();
    blockedEntity->ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction();
  }
  OfferCounter(*originator, enableAbilitiesAfterBlocking, abilityIDsToEnableAfterBlocking,
               enableAbilitiesAfterBlockingDuration, activateAbilityAfterBlocking, abilityIDToActivateAfterBlocking);
  return reaction;
}

float Weapon::PlayBlockReaction(const EntityPtr& originator) {
  Tarq_Utilities::RunOnHost(ActivateGraphic(originator, WeaponGraphicType::WeaponBlockEffect));
  Animate(originator, WeaponState::BlockReaction, WeaponAnimationType::StartAndStop);

  const float clipTime = weaponBlockReactionAnimationRunnerClipDelay + weaponBlockReactionAnimationRunnerClipDuration;
  return std::max({0.0F, weaponBlockReactionAnimationRunnerClip.AnimationClip() ? clipTime : 0,
                   weaponBlockReactionAnimatorParameter.empty() ? 0 : weaponBlockReactionAnimatorDuration});
}

Routine Weapon::ActivateWeaponParry(EntityPtr originator) {
  // A parry is under way from its press: a second press during the delay would open another window after this one
  // closed, while parrying is already cooling down.
  if (!enableWeaponParry || isWeaponParrying || weaponParryPending) co_return;
  weaponParryPending = true;
  const engine::ScopeExit settle([this] { weaponParryPending = false; });
  if (weaponParryDelay > 0) co_await WaitSeconds(weaponParryDelay);
  // A block may have begun during the delay, when nothing yet kept it out; the two never stand together. A weapon put
  // away, dropped or disabled meanwhile parries nothing, and an open window would hold up the draw of the next.
  if (isWeaponBlocking || !isDrawn) co_return;

  isWeaponParrying = true;
  const engine::ScopeExit closeWindow([this] { isWeaponParrying = false; });
  if (useWeaponParryAesthetics) Animate(originator, WeaponState::Parry, WeaponAnimationType::StartAndStop);
  co_await WaitSeconds(weaponParryDuration);
  originator->PreventWeaponParryForDuration(weaponParryCooldown);
}

bool Weapon::ActivateParryHandler(const EntityPtr& originator, const EntityPtr& parriedEntity, AbilityType abilityType,
                                  Vector3 abilityHitPoint, bool ignoreWeaponParry) {
  if (ignoreWeaponParry || abilityType != AbilityType::Melee || !isWeaponParrying) return false;

  const ObjectHandle attacker = ObjectOf(parriedEntity);
  if (weaponParryFaceAbilityRequired) {
    if (!FacesHit(*originator->gameObject(), attacker, abilityHitPoint, kParryArc)) return false;
  } else if (weaponParryTurnToAbilityHitPoint && !abilityHitPoint.IsZero() && attacker) {
    LookLevelAt(*originator, attacker->position());
  }

  if (useWeaponParryAesthetics) {
    Tarq_Utilities::RunOnHost(ActivateGraphic(originator, WeaponGraphicType::WeaponParryEffect));
  }
  if (attacker) {
    parriedEntity->InterruptAbilityActivation();
    parriedEntity->HitRestrictAbilityActivation(kParriedAttackerRestriction);
    parriedEntity->HitStopMovement();
    parriedEntity->ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction();
  }
  OfferCounter(*originator, enableAbilitiesAfterParrying, abilityIDsToEnableAfterParrying,
               enableAbilitiesAfterParryingDuration, activateAbilityAfterParrying, abilityIDToActivateAfterParrying);
  return true;
}

void Weapon::ActivateMeleeAttackReflectedReaction(const EntityPtr& originator) {
  if (!useWeaponMeleeAttackReflectedAnimations) return;
  Animate(originator, WeaponState::AttackReflected, WeaponAnimationType::StartAndStop);
}

}  // namespace tarq
