#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/block_stat_modifications.h"

namespace tarq {

/// How a weapon blocks.
struct WeaponBlockSettings {
  SETTINGS_OF(WeaponBlockSettings);

  SETTING(bool, enableWeaponBlock, false);
  SETTING(bool, weaponBlockFaceAbilityRequired, true);  // only hits from in front are blocked
  /// Without the facing test, the entity turns towards a blocked hit.
  SETTING(bool, weaponBlockTurnToAbilityHitPoint, false);
  /// A blocked melee attacker is interrupted, restricted and plays its blocked reaction.
  SETTING(bool, interruptBlockedMeleeAttack, false);
  SETTING(bool, weaponBlockIncreaseStat, false);               // not read at run time
  SETTING(std::string, weaponBlockStatToIncrease, "Defence");  // not read at run time
  SETTING(float, weaponBlockStatPercentageIncrease, 0.0F);     // not read at run time
  /// Melee damage mitigation in percent added while blocking.
  SETTING(float, weaponBlockMitigateMeleeDamagePercentage, 30.0F);
  /// Projectile and ray-cast damage mitigation in percent added while blocking.
  SETTING(float, weaponBlockMitigateProjectileDamagePercentage, 30.0F);
  /// Instead of mitigation, melee effects are prevented while blocking.
  SETTING(bool, weaponBlockPreventMeleeEffects, false);
  /// Instead of mitigation, projectile and ray-cast effects are prevented while blocking.
  SETTING(bool, weaponBlockPreventProjectileEffects, false);
  /// Block durability lost per blocked hit that reduces durability.
  SETTING(float, weaponBlockDurabilityReduction, 50.0F);
  /// Not read at run time; the stat changes below apply whenever the list has entries.
  SETTING(bool, weaponBlockModifyStats, false);
  SETTING(std::vector<BlockStatModifications>, weaponBlockStatModifications);  // stat changes applied while blocking

  SETTING(bool, enableAbilitiesAfterBlocking, false);  // enable listed abilities after a blocked hit
  SETTING(float, enableAbilitiesAfterBlockingDuration, 1.0F);
  SETTING(IdList, abilityIDsToEnableAfterBlocking);
  SETTING(bool, activateAbilityAfterBlocking, false);  // trigger an ability after a blocked hit
  SETTING(int, abilityIDToActivateAfterBlocking, 0);
  SETTING(int, activateAbilityAfterBlockListChoice, 0);  // editor only

  /// Play the block animations, the block effect graphic and the block reaction.
  SETTING(bool, useWeaponBlockAesthetics, false);
  SETTING(Tarq_GameObjectReference, weaponBlockEffectGraphic);  // shown on a blocked hit
  SETTING(Tarq_GameObjectReference, weaponBlockEffectSubGraphic);
  SETTING(float, weaponBlockEffectAestheticDuration, 2.0F);  // seconds
  SETTING(float, weaponBlockEffectAestheticDelay, 0.0F);     // seconds
  SETTING(StartingPosition, weaponBlockEffectStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, weaponBlockEffectPositionOnObject);
  SETTING(Vector3, weaponBlockEffectAestheticsPositionOffset);
  SETTING(float, weaponBlockEffectAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, weaponBlockEffectAestheticsPositionRightOffset, 0.0F);
  SETTING(std::string, weaponBlockEffectPositionOnTag);

  SETTING(Tarq_AnimationClipReference, weaponBlockAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponBlockAnimationRunnerMask);
  SETTING(float, weaponBlockAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponBlockAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponBlockAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponBlockAnimationRunnerOnEntity, true);
  SETTING(bool, weaponBlockAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponBlockAnimationRunnerOnWeapon, false);
  /// The hold animation suspends the runner's clip overrides while it plays.
  SETTING(bool, weaponBlockStopAnimationOverrides, false);
  SETTING(std::string, weaponBlockAnimatorParameter);
  SETTING(AnimatorParameterType, weaponBlockAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponBlockAnimatorOnValue);
  SETTING(std::string, weaponBlockAnimatorOffValue);
  SETTING(bool, weaponBlockAnimateOnEntity, true);
  SETTING(bool, weaponBlockAnimateOnScrollGraphic, false);
  SETTING(bool, weaponBlockAnimateOnWeapon, false);

  SETTING(Tarq_AnimationClipReference, weaponBlockReactionAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponBlockReactionAnimationRunnerMask);
  SETTING(float, weaponBlockReactionAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponBlockReactionAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponBlockReactionAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponBlockReactionAnimationRunnerOnEntity, true);
  SETTING(bool, weaponBlockReactionAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponBlockReactionAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponBlockReactionAnimatorParameter);
  SETTING(AnimatorParameterType, weaponBlockReactionAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponBlockReactionAnimatorOnValue);
  SETTING(std::string, weaponBlockReactionAnimatorOffValue);
  SETTING(float, weaponBlockReactionAnimatorDuration, 3.0F);
  SETTING(bool, weaponBlockReactionAnimateOnEntity, true);
  SETTING(bool, weaponBlockReactionAnimateOnScrollGraphic, false);
  SETTING(bool, weaponBlockReactionAnimateOnWeapon, false);
};

}  // namespace tarq
