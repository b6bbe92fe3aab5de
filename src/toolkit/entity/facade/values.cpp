// The facade: health, mana, stats and the modifiers of all abilities. An amount that is not a finite number changes
// nothing: once stored, no later change could take it away again.

#include <cmath>

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

// Reads and changes the entity's numbers through the component that holds them. Health, stats,
// mitigation and hit animations belong to the state manager; mana, block durability, ammunition
// and the modifiers of all abilities belong to the controller. Without that component a read gives
// 0 and a change is dropped. Float amounts are tested with std::isfinite before they go on, while
// limits and rounding are left to the component. Neither a dropped nor a refused change is
// reported to the caller.
float Tarq_IEntityBase::maxHealthValue() const { return _entitySM ? _entitySM->currentMaxHealth() : 0.0F; }

float Tarq_IEntityBase::healthValue() const { return _entitySM ? _entitySM->currentHealth() : 0.0F; }

float Tarq_IEntityBase::meleeDamageMitigationPercentage() const {
  return _entitySM ? _entitySM->mitigateMeleeDamagePercentage : 0.0F;
}

// One figure covers projectiles and raycasts together; melee has its own above.
float Tarq_IEntityBase::projectileDamageMitigationPercentage() const {
  return _entitySM ? _entitySM->mitigateProjectileAndRaycastDamagePercentage : 0.0F;
}

// 0 here can mean that there is no controller, so a caller that divides manaValue by this for a
// bar has to rule out 0 first. The same goes for maxHealthValue and maxBlockDurability.
float Tarq_IEntityBase::maxManaValue() const { return _entityTarq ? _entityTarq->currentMaxMana() : 0.0F; }

float Tarq_IEntityBase::manaValue() const { return _entityTarq ? _entityTarq->currentMana() : 0.0F; }

float Tarq_IEntityBase::manaRegenValue() const { return _entityTarq ? _entityTarq->manaRegenPerSecond : 0.0F; }

float Tarq_IEntityBase::maxBlockDurability() const { return _entityTarq ? _entityTarq->maxBlockDurability : 0.0F; }

float Tarq_IEntityBase::blockDurability() const { return _entityTarq ? _entityTarq->currentBlockDurability() : 0.0F; }

// The stat's name and both type arguments go on unread, so which system answers is settled in the
// state manager. A 0 may be the stat's real value or the lack of a state manager.
float Tarq_IEntityBase::GetStatValue(const std::string& statName, TarqIntegrationType integrationType,
                                     BVStatType bvStatType) const {
  return _entitySM ? _entitySM->GetStatValue(statName, integrationType, bvStatType) : 0.0F;
}

// The sign is not looked at: -25 and 25 both pass, and so does 0. Only infinities and NaN stop
// here.
void Tarq_IEntityBase::AdjustHealth(float potency) {
  if (_entitySM && std::isfinite(potency)) _entitySM->AdjustHealth(potency);
}

void Tarq_IEntityBase::AdjustMana(float potency) {
  if (_entityTarq && std::isfinite(potency)) _entityTarq->AdjustMana(potency);
}

void Tarq_IEntityBase::AdjustBlockDurability(float potency) {
  if (_entityTarq && std::isfinite(potency)) _entityTarq->AdjustBlockDurability(potency);
}

void Tarq_IEntityBase::RandomHitAnimationEffect() {
  if (_entitySM) _entitySM->ActivateRandomHitAnimationEffect();
}

void Tarq_IEntityBase::HitAnimationEffect(const std::string& hitAnimationName) {
  if (_entitySM) _entitySM->ActivateHitAnimationEffect(hitAnimationName);
}

// A change relative to the present value, where SetStatValue at the end replaces it. Both have to
// be given the same name and types to reach the same stat.
void Tarq_IEntityBase::AdjustStatValue(const std::string& statName, float amount, TarqIntegrationType integrationType,
                                       BVStatType bvStatType) {
  if (_entitySM && std::isfinite(amount)) _entitySM->AdjustStatValue(statName, amount, integrationType, bvStatType);
}

// restoreHealth goes on together with the amount, so one call covers both the new maximum and what
// becomes of the current health; a refused amount therefore restores nothing either.
void Tarq_IEntityBase::AdjustMaxHealth(float amount, bool restoreHealth) {
  if (_entitySM && std::isfinite(amount)) _entitySM->AdjustMaxHealth(amount, restoreHealth);
}

void Tarq_IEntityBase::AdjustMaxMana(float amount, bool restoreMana) {
  if (_entityTarq && std::isfinite(amount)) _entityTarq->AdjustMaxMana(amount, restoreMana);
}

void Tarq_IEntityBase::AdjustMaxBlockDurability(float amount, bool restoreBlockDurability) {
  if (_entityTarq && std::isfinite(amount)) _entityTarq->AdjustMaxBlockDurability(amount, restoreBlockDurability);
}

// Regeneration is split as the values are: that of health goes to the state manager, those of mana
// and block durability to the controller. An entity with just one of the two takes only its share
// of these changes.
void Tarq_IEntityBase::AdjustHealthRegen(float amount) {
  if (_entitySM && std::isfinite(amount)) _entitySM->AdjustHealthRegen(amount);
}

void Tarq_IEntityBase::AdjustManaRegen(float amount) {
  if (_entityTarq && std::isfinite(amount)) _entityTarq->AdjustManaRegen(amount);
}

void Tarq_IEntityBase::AdjustBlockDurabilityRegen(float amount) {
  if (_entityTarq && std::isfinite(amount)) _entityTarq->AdjustBlockDurabilityRegen(amount);
}

void Tarq_IEntityBase::AdjustProjectileMitigationPercentage(float potency) {
  if (_entitySM && std::isfinite(potency)) _entitySM->AdjustProjectileAndRayCastDamageMitigationPercentage(potency);
}

void Tarq_IEntityBase::AdjustMeleeDamageMitigationPercentage(float potency) {
  if (_entitySM && std::isfinite(potency)) _entitySM->AdjustMeleeDamageMitigationPercentage(potency);
}

// Writes the flag outright, so calls do not add up: after two calls with true, a single false
// clears it. The same holds for the projectile flag below.
void Tarq_IEntityBase::TogglePreventMeleeEffects(bool enabled) {
  if (_entitySM) _entitySM->preventMeleeEffects = enabled;
}

void Tarq_IEntityBase::TogglePreventProjectileAndRayCastEffects(bool enabled) {
  if (_entitySM) _entitySM->preventProjectileAndRayCastEffects = enabled;
}

// Ammunition is counted in int, which has no infinity or NaN, so the three ammunition calls need
// no test of the amount.
void Tarq_IEntityBase::AdjustAbilityAmmo(int abilityID, int value) {
  if (_entityTarq) _entityTarq->AdjustAbilityAmmo(abilityID, value);
}

void Tarq_IEntityBase::AdjustWeaponAmmo(int weaponID, int value) {
  if (_entityTarq) _entityTarq->AdjustWeaponAmmo(weaponID, value);
}

// Replaces the count, where AdjustWeaponAmmo is given a change: 5 here asks for five rounds, 5
// there for five more.
void Tarq_IEntityBase::SetWeaponAmmo(int weaponID, int value) {
  if (_entityTarq) _entityTarq->SetWeaponAmmo(weaponID, value);
}

// Miss chance, prepare time and initiation speed change only while the controller is enabled;
// cooldown and the two critical modifiers also change on a disabled one. An effect that adds a
// value and later takes it back must find the controller in a fitting state both times: if +10 is
// taken and the -10 comes while it is disabled, the 10 stays.
void Tarq_IEntityBase::AdjustGlobalAbilityMissChance(float value) {
  if (HasTarqController() && std::isfinite(value)) _entityTarq->AdjustGlobalAbilityMissChance(value);
}

void Tarq_IEntityBase::AdjustAbilityGlobalPrepareTime(float value) {
  if (HasTarqController() && std::isfinite(value)) _entityTarq->AdjustAbilityGlobalPrepareTime(value);
}

// Reading needs only that the controller exists, so a disabled one still reports its adjustment
// although the change below would be dropped.
float Tarq_IEntityBase::GetAbilityGlobalInitiationSpeedAdjustment() const {
  return _entityTarq ? _entityTarq->GetAbilityGlobalInitiationSpeedAdjustment() : 0.0F;
}

void Tarq_IEntityBase::AdjustAbilityGlobalInitiationSpeedAdjustment(float value) {
  if (HasTarqController() && std::isfinite(value)) _entityTarq->AdjustAbilityGlobalInitiationSpeedAdjustment(value);
}

void Tarq_IEntityBase::AdjustAbilityGlobalCooldown(float value) {
  if (_entityTarq && std::isfinite(value)) _entityTarq->AdjustAbilityGlobalCooldown(value);
}

// Reads the controller's field directly, as the potency getter below does; 0 stands for no
// adjustment as well as for no controller.
float Tarq_IEntityBase::GetAbilityGlobalCritChanceAdjustment() const {
  return _entityTarq ? _entityTarq->globalAbilityCritChanceAdjustment : 0.0F;
}

void Tarq_IEntityBase::AdjustAbilityGlobalCritChance(float value) {
  if (_entityTarq && std::isfinite(value)) _entityTarq->AdjustAbilityGlobalCritChance(value);
}

float Tarq_IEntityBase::GetAbilityGlobalCritPotencyAdjustment() const {
  return _entityTarq ? _entityTarq->globalAbilityCritPotencyAdjustment : 0.0F;
}

void Tarq_IEntityBase::AdjustAbilityGlobalCritPotency(float value) {
  if (_entityTarq && std::isfinite(value)) _entityTarq->AdjustAbilityGlobalCritPotency(value);
}

// A value that is not finite leaves the old one in place rather than resetting it to 0.
void Tarq_IEntityBase::SetStatValue(const std::string& statName, float value, TarqIntegrationType integrationType,
                                    BVStatType bvStatType) {
  if (_entitySM && std::isfinite(value)) _entitySM->SetStatValue(statName, value, integrationType, bvStatType);
}

}  // namespace tarq
