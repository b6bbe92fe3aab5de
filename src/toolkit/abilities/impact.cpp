// Handing a hit to the entity struck, and what follows the end of an ability object.

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/effect_lists.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

namespace {

constexpr float kNoHandBack = -1;  // as a duration

bool PreparedAsRequired(const Effect& effect, float prepareTime, float secondsPrepared) {
  if (!effect.specificPrepareTimeRequried) return true;
  if (prepareTime <= 0) return false;
  return effect.specificPrepareTimeArithmeticComparison == ArithmeticComparisons::GreaterThan
             ? secondsPrepared >= effect.prepareTimeToActivate
             : secondsPrepared <= effect.prepareTimeToActivate;
}

EffectList EffectsOfHit(const Tarq_Ability& ability, const Tarq_IEntity& originator, bool addedBySplash,
                        float secondsPrepared) {
  EffectList entries = ability.effects;
  if (ability.enableAbilityEffectLinks) {
    for (const int linkedID : ability.effectLinkAbilityIDs) {
      if (linkedID == ability.abilityID) continue;
      const EffectList& linked = originator.GetAbilitiesEffects(linkedID);
      entries.insert(entries.end(), linked.begin(), linked.end());
    }
  }

  EffectList effects = WithGlobalEffects(entries);
  std::erase_if(effects, [&](const EffectPtr& effect) {
    return (effect->requireSplashToActivate && !addedBySplash) ||
           !PreparedAsRequired(*effect, ability.prepareTime, secondsPrepared);
  });
  return effects;
}

/// What every hit of the ability brings, whomever it strikes.
AbilityHit HitOf(Tarq_Ability& ability) {
  AbilityHit hit;
  hit.ability = ability.shared_from_this();
  hit.abilityName = ability.name;
  hit.abilityType = ability.abilityType;
  hit.activateAnimationFromHit = ability.activateAnimationFromHit;
  hit.activateAnimationFromHitDelay = ability.activateAnimationFromHitDelay;
  if (ability.activateSpecificHitAnimation) {
    hit.specificAnimationToActivate = ability.hitAnimationToActivate;
    if (ability.activateSpecificHitAnimationUseClip) {
      hit.activateAnimationFromHitClip = ability.hitAnimationClipToActivate.AnimationClip();
    }
  }
  hit.overrideWeaponBlocking = ability.overrideWeaponBlocking;
  hit.reduceWeaponBlockDurability = ability.reduceWeaponBlockDurability;
  hit.overrideWeaponParrying = ability.overrideWeaponParrying;
  if (ability.pushEntityOnImpact) {
    hit.pushAmount = ability.pushEntityOnImpactAmount;
    hit.liftAmount = ability.pushEntityOnImpactLiftForce;
  }
  hit.pushDelay = ability.pushEntityOnImpactDelay;
  return hit;
}

/// The originator's side of the end of a fired object.
void FinishUse(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.abilityType == AbilityType::Melee) {
    originator->ModifyAnimatorSpeed(Time::now(), 1);
    const int objectsFired = static_cast<int>(ability.additionalStartingPositions.size()) + 1;
    originator->RemoveFromActiveMeleeAbilities(ability.shared_from_this(),
                                               ability.abilityActivationInterrupted ? 0 : objectsFired);
  }
  if (ability.abilityCombo && ability.comboLocked && ability.comboHitRequired && !ability.comboLockHit) {
    ability.ResetAllComboLocks(originator, false);
  }
  if (ability.abilityActivationCompleteRaiseEvent &&
      ability.abilityActivationCompleteEventType == AbilityActivationCompleteEventType::AbilityDestroyed) {
    originator->RaiseAbilityActivationCompleteEvent(ability.name, ability.abilityID);
  }
}

}  // namespace

void Tarq_Ability::ApplyAbilityEffectsToObject(ObjectHandle obj, const EntityPtr& originator, ObjectHandle projectile,
                                               Vector3 hitPoint, bool addedBySplash, bool isEffectLink,
                                               float secondsPrepared) {
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(obj);
  if (!entity->HasTarqStateManager() || IgnoresAbility(*entity, *this)) return;

  AbilityHit hit = HitOf(*this);
  hit.effects = EffectsOfHit(*this, *originator, addedBySplash, secondsPrepared);
  hit.originator = originator;
  hit.isEffectLink = isEffectLink;
  hit.projectile = projectile;
  hit.objectHit = obj;
  hit.hitPoint = hitPoint;
  entity->AddEffectsToEntity(std::move(hit));
  // The fighter struck, not the hit box of it that was struck: the targeter rules know fighters.
  if (obj) originator->AddObjectAsPriorityTargeter(entity->gameObject());
}

void Tarq_Ability::DisableProjectile(ObjectHandle abilityObj, const EntityPtr& originator,
                                     ObjectHandle collidedObject) {
  const Handle<Tarq_Projectile> projectile = abilityObj ? abilityObj->GetComponent<Tarq_Projectile>() : nullptr;
  if (!projectile) return;

  // One that goes down with its scene has nowhere to show its end: the graphic, taken out of a pool that outlives the
  // scene, would go with it at once.
  const bool goesWithItsScene = abilityObj->dying() && Scene::replacing();
  if (!goesWithItsScene && (!abilityEndActivateOnEnvironmentOnly || !HasStateComponent(collidedObject))) {
    ActivateGraphicAtPosition(AbilityPositionGraphicType::End, abilityObj->position(), abilityObj->rotation());
  }
  // An object that was sent ahead and never fired has no originator. The cooldown goes back on: an earlier object's
  // count may have run out meanwhile and made the ability ready.
  if (originator && startRecastAfterAbilityEnd) {
    abilityOnCooldown = true;
    Tarq_Utilities::RunOnHost(StartCooldown(originator));
  }
  projectile->ComeToRest();
  projectile->PutDownAll();
  if (addAbilityCollider) projectile->ResetAddedColliders();
  if (originator && toggled) ToggleOff(originator, true);
  Tarq_Utilities::PoolObject(abilityObj, 0);
  if (originator) FinishUse(*this, originator);
}

ObjectHandle Tarq_Ability::ActivateGraphicAtPosition(AbilityPositionGraphicType graphicType, Vector3 position,
                                                     Quaternion /*rotation*/) {
  const bool isEnd = graphicType == AbilityPositionGraphicType::End;
  if (isEnd ? !useAbilityEndAesthetics : !spawnObject) return nullptr;

  ObjectHandle graphic = GraphicPool(isEnd ? abEndPool : spawnPool).RandomFree();
  if (!graphic) graphic = isEnd ? CreateAbilityEndObjects(true) : CreateSpawnedObjects(true);
  if (!graphic) return nullptr;

  graphic->SetParent(nullptr);
  graphic->SetPosition(position);
  StopBody(*graphic);
  if (isEnd && scaleAbilityEndGraphic) graphic->SetLocalScale(Vector3::One() * abilityEndGraphicScale);
  // A spawned fighter that fell stays free in the pool: it comes back whole, or it would fall again at once. The refill
  // comes after the switching on, which leaves it alive; a maximum that an effect of its last life lowered is given
  // back in its first frame, and the refill made again up to it.
  const Handle<Tarq_StateManager> state = isEnd ? nullptr : graphic->GetComponent<Tarq_StateManager>();
  const bool fell = state && state->entityZeroHealthReached;
  graphic->SetActive(true);
  if (fell) state->RestoreHealth();
  if (isEnd && abEndAestheticDuration != kNoHandBack) {
    Tarq_Utilities::RunOnHost(DestroyObject(graphic, abEndAestheticDuration, false, false, 0));
  }
  return graphic;
}

bool Tarq_Ability::MeleeAttackInterrupted(const EntityPtr& /*originator*/) const {
  return abilityType == AbilityType::Melee && abilityActivationInterrupted && hitsStopMeleeAttack;
}

}  // namespace tarq
