// The facade: single abilities and their effects.

#include <utility>

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

const EffectList kNoEffects;

}  // namespace

void Tarq_IEntityBase::SetAbilityKey(int abilityID, KeyCode key) {
  if (_entityTarq) _entityTarq->SetAbilityKey(abilityID, key, _entity.lock());
}

void Tarq_IEntityBase::SetAbilityKey(int abilityID, const std::string& keyButton) {
  if (_entityTarq) _entityTarq->SetAbilityKey(abilityID, keyButton, _entity.lock());
}

void Tarq_IEntityBase::TriggerAbility(int abilityID) {
  if (_entityTarq) _entityTarq->TriggerAbility(abilityID);
}

void Tarq_IEntityBase::TriggerAbility(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->TriggerAbility(abilityName);
}

void Tarq_IEntityBase::ForceAbilityActivation(int abilityID) {
  if (_entityTarq) _entityTarq->ForceAbilityActivation(abilityID);
}

void Tarq_IEntityBase::ForceAbilityActivation(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->ForceAbilityActivation(abilityName);
}

void Tarq_IEntityBase::TriggerCurrentScrollAbility() {
  if (_entityTarq) _entityTarq->TriggerCurrentScrollAbility();
}

bool Tarq_IEntityBase::IsEffectActive(const TextList& effectList) const {
  return _entitySM && _entitySM->IsEffectActive(effectList);
}

void Tarq_IEntityBase::AddEffectsToEntity(AbilityHit hit) {
  if (_entitySM) Tarq_Utilities::RunOnHost(_entitySM->AddEffects(std::move(hit)));
}

void Tarq_IEntityBase::ApplyEffectsFromAbility(int abilityID, ObjectHandle effectTarget, bool addedBySplash) {
  if (_entityTarq) _entityTarq->ApplyAbilitiesEffects(abilityID, effectTarget, addedBySplash);
}

void Tarq_IEntityBase::ApplyEffectsFromAbility(const std::string& abilityName, ObjectHandle effectTarget) {
  if (_entityTarq) _entityTarq->ApplyAbilitiesEffects(abilityName, effectTarget, false);
}

void Tarq_IEntityBase::RemoveAbilitiesEffects(int abilityID, bool bypassDispelRestriction) {
  if (_entitySM) _entitySM->RemoveAbilitiesEffects(abilityID, bypassDispelRestriction);
}

void Tarq_IEntityBase::RemoveAbilitiesEffects(const std::string& abilityName, bool bypassDispelRestriction) {
  if (_entitySM) _entitySM->RemoveAbilitiesEffects(abilityName, bypassDispelRestriction);
}

bool Tarq_IEntityBase::CanActivateAbilitiesFromTriggers() const {
  return _entityTarq && _entityTarq->CanActivateAbilitiesFromTriggers();
}

bool Tarq_IEntityBase::IsAbilityEnabled(int abilityID) const {
  return _entityTarq && _entityTarq->IsAbilityEnabled(abilityID);
}

bool Tarq_IEntityBase::IsAbilityEnabled(const std::string& abilityName) const {
  return _entityTarq && _entityTarq->IsAbilityEnabled(abilityName);
}

bool Tarq_IEntityBase::IsAbilityPrimed(int abilityID) const {
  return _entityTarq && _entityTarq->IsAbilityPrimed(abilityID);
}

bool Tarq_IEntityBase::IsAbilityPrimed(const std::string& abilityName) const {
  return _entityTarq && _entityTarq->IsAbilityPrimed(abilityName);
}

TextList Tarq_IEntityBase::GetAllAbilityNames(bool enabledOnly) const {
  return _entityTarq ? _entityTarq->GetAllAbilityNames(enabledOnly) : TextList();
}

std::string Tarq_IEntityBase::GetScrollAbilityActivationKey() const {
  return _entityTarq ? _entityTarq->GetScrollAbilityActivationKey() : std::string();
}

std::string Tarq_IEntityBase::GetAbilityKey(int abilityID) const {
  return _entityTarq ? _entityTarq->GetAbilityKey(abilityID) : std::string();
}

std::string Tarq_IEntityBase::GetAbilityKey(const std::string& abilityName) const {
  return _entityTarq ? _entityTarq->GetAbilityKey(abilityName) : std::string();
}

AbilityPtr Tarq_IEntityBase::FindAbility(int abilityID) const {
  return _entityTarq ? _entityTarq->FindAbility(abilityID) : nullptr;
}

AbilityPtr Tarq_IEntityBase::FindAbility(const std::string& abilityName) const {
  return _entityTarq ? _entityTarq->FindAbility(abilityName) : nullptr;
}

TextMap Tarq_IEntityBase::GetAbilityDetails(int abilityID) const {
  return _entityTarq ? _entityTarq->GetAbilityDetails(abilityID) : TextMap();
}

TextMap Tarq_IEntityBase::GetAbilityDetails(const std::string& abilityName) const {
  return _entityTarq ? _entityTarq->GetAbilityDetails(abilityName) : TextMap();
}

Handle<Texture> Tarq_IEntityBase::GetAbilityIcon(int abilityID) const {
  return _entityTarq ? _entityTarq->GetAbilityIcon(abilityID) : nullptr;
}

int Tarq_IEntityBase::GetAbilityNextAvaliableComboID(int abilityID, bool aiActivated) const {
  return _entityTarq ? _entityTarq->GetAbilityNextAvaliableComboID(abilityID, aiActivated) : 0;
}

int Tarq_IEntityBase::GetAbilityNextAvaliableComboID(const std::string& abilityName, bool aiActivated) const {
  return _entityTarq ? _entityTarq->GetAbilityNextAvaliableComboID(abilityName, aiActivated) : 0;
}

bool Tarq_IEntityBase::IsAbilityLastInComboChain(int abilityID) const {
  return _entityTarq && _entityTarq->IsAbilityLastInComboChain(abilityID);
}

bool Tarq_IEntityBase::IsAbilityLastInComboChain(const std::string& abilityName) const {
  return _entityTarq && _entityTarq->IsAbilityLastInComboChain(abilityName);
}

float Tarq_IEntityBase::GetAbilityGlobalPrepareTimeAdjustment() const {
  return _entityTarq ? _entityTarq->GetAbilityGlobalPrepareTimeAdjustment() : 0.0F;
}

float Tarq_IEntityBase::GetAbilityGlobalCooldownAdjustment() const {
  return _entityTarq ? _entityTarq->GetAbilityGlobalCooldownAdjustment() : 0.0F;
}

float Tarq_IEntityBase::GetAbilityRemainingCooldown(const std::string& abilityName, bool returnPercentage) const {
  return _entityTarq ? _entityTarq->GetAbilityRemainingCooldown(abilityName, returnPercentage) : 0.0F;
}

float Tarq_IEntityBase::GetAbilityRemainingCooldown(int abilityID, bool returnPercentage) const {
  return _entityTarq ? _entityTarq->GetAbilityRemainingCooldown(abilityID, returnPercentage) : 0.0F;
}

bool Tarq_IEntityBase::CancelTriggered() const { return _entityTarq && _entityTarq->CancelTriggered(); }

Vector3 Tarq_IEntityBase::GetMissChancePositionOffset() const {
  return _entityTarq ? _entityTarq->GetMissChancePositionOffset() : Vector3();
}

const EffectList& Tarq_IEntityBase::GetAbilitiesEffects(int abilityID) const {
  return _entityTarq ? _entityTarq->GetAbilitiesEffects(abilityID) : kNoEffects;
}

const EffectList& Tarq_IEntityBase::GetAbilitiesEffects(const std::string& abilityName) const {
  return _entityTarq ? _entityTarq->GetAbilitiesEffects(abilityName) : kNoEffects;
}

}  // namespace tarq
