// Operations on one ability, addressed by its identifier or by its name.

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

const EffectList& EffectsOf(const AbilityPtr& ability) {
  static const EffectList kNone;
  return ability ? ability->GetAllEffects() : kNone;
}

/// The fighter that the effects of its abilities come from, which has no entity of its own until it first comes into
/// play.
EntityPtr Originator(const Tarq_Controller& controller) {
  return controller.meEntity ? controller.meEntity : Tarq_Utilities::GetStaticTarqEntity(controller.object());
}

/// A group's enable sets the scroll abilities up after its members; one enabled on its own is taken out here when none
/// is out, as the last one is put away when it is disabled. The enable runs on the host, as a group's does, so that
/// the disable at the end of its enableDuration is not lost when the controller is switched off or dies. A fighter that
/// has never come into play has nothing out, and its set-up on entering takes out one of those enabled by then.
void EnableAlone(Tarq_Controller& owner, const AbilityPtr& ability) {
  const bool wasEnabled = ability->isEnabled();
  Tarq_Utilities::RunOnHost(ability->Enable(0, owner.meEntity));
  if (owner.meEntity && !wasEnabled && ability->isEnabled() && ability->WouldBeTakenOut(owner.meEntity)) {
    owner.StartRoutine(owner.SetupScrollAbilities());
  }
}

void ToggleEnableState(Tarq_Controller& owner, const AbilityPtr& ability) {
  if (!ability) return;
  if (ability->isEnabled()) {
    ability->Disable(owner.meEntity);
  } else {
    EnableAlone(owner, ability);
  }
}

}  // namespace

AbilityPtr Tarq_Controller::FindAbility(int abilityID) {
  return FindFirst(CurrentAbilities(), [&](const AbilityPtr& ability) { return ability->abilityID == abilityID; });
}

AbilityPtr Tarq_Controller::FindAbility(const std::string& abilityName) {
  return FindFirst(CurrentAbilities(), [&](const AbilityPtr& ability) { return ability->name == abilityName; });
}

TextList Tarq_Controller::GetAllAbilityNames(bool enabledOnly) {
  TextList names;
  for (const AbilityPtr& ability : CurrentAbilities()) {
    if (!enabledOnly || ability->isEnabled()) names.push_back(ability->name);
  }
  return names;
}

// A switched-off controller, or one in a stance that abilities may not end, offers nothing to its abilities, which
// would keep the request until it did.
bool Tarq_Controller::OffersTriggers() const { return live() && (!inIdleMode || deactiveIdleModeOnAbilityInput); }

void Tarq_Controller::TriggerAbility(int abilityID) {
  if (!OffersTriggers()) return;
  if (const AbilityPtr ability = FindAbility(abilityID)) ability->AutoCast(meEntity);
}

void Tarq_Controller::TriggerAbility(const std::string& abilityName) {
  if (!OffersTriggers()) return;
  if (const AbilityPtr ability = FindAbility(abilityName)) ability->AutoCast(meEntity);
}

void Tarq_Controller::ForceAbilityActivation(int abilityID) {
  ActivateAbility(FindAbility(abilityID), true, true, true, false);
}

void Tarq_Controller::ForceAbilityActivation(const std::string& abilityName) {
  ActivateAbility(FindAbility(abilityName), true, true, true, false);
}

void Tarq_Controller::TriggerCurrentScrollAbility() {
  if (const AbilityPtr ability = CurrentScrollAbility()) TriggerAbility(ability->abilityID);
}

TextMap Tarq_Controller::GetAbilityDetails(int abilityID) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability ? ability->GetAbilityDetails(Originator(*this)) : TextMap();
}

TextMap Tarq_Controller::GetAbilityDetails(const std::string& abilityName) {
  const AbilityPtr ability = FindAbility(abilityName);
  return ability ? ability->GetAbilityDetails(Originator(*this)) : TextMap();
}

Handle<Texture> Tarq_Controller::GetAbilityIcon(int abilityID) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability ? ability->iconImage.Texture2D() : nullptr;
}

std::string Tarq_Controller::GetAbilityKey(int abilityID) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability ? ability->GetKey() : "";
}

std::string Tarq_Controller::GetAbilityKey(const std::string& abilityName) {
  const AbilityPtr ability = FindAbility(abilityName);
  return ability ? ability->GetKey() : "";
}

void Tarq_Controller::SetAbilityKey(int abilityID, KeyCode key, const EntityPtr& originator) {
  if (const AbilityPtr ability = FindAbility(abilityID)) ability->SetKey(key, originator);
}

void Tarq_Controller::SetAbilityKey(int abilityID, const std::string& keyButton, const EntityPtr& originator) {
  if (const AbilityPtr ability = FindAbility(abilityID)) ability->SetKey(keyButton, originator);
}

const EffectList& Tarq_Controller::GetAbilitiesEffects(int abilityID) { return EffectsOf(FindAbility(abilityID)); }

const EffectList& Tarq_Controller::GetAbilitiesEffects(const std::string& abilityName) {
  return EffectsOf(FindAbility(abilityName));
}

void Tarq_Controller::ApplyAbilitiesEffects(int abilityID, ObjectHandle effectTarget, bool addedBySplash) {
  const AbilityPtr ability = FindAbility(abilityID);
  if (ability)
    ability->ApplyAbilityEffectsToObject(effectTarget, Originator(*this), nullptr, {}, addedBySplash, true, 0);
}

void Tarq_Controller::ApplyAbilitiesEffects(const std::string& abilityName, ObjectHandle effectTarget,
                                            bool addedBySplash) {
  const AbilityPtr ability = FindAbility(abilityName);
  if (ability) {
    ability->ApplyAbilityEffectsToObject(effectTarget, Originator(*this), nullptr, {}, addedBySplash, false, 0);
  }
}

bool Tarq_Controller::IsAbilityEnabled(int abilityID) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability && ability->isEnabled();
}

bool Tarq_Controller::IsAbilityEnabled(const std::string& abilityName) {
  const AbilityPtr ability = FindAbility(abilityName);
  return ability && ability->isEnabled();
}

bool Tarq_Controller::IsAbilityPrimed(int abilityID) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability && ability->isPrimed();
}

bool Tarq_Controller::IsAbilityPrimed(const std::string& abilityName) {
  const AbilityPtr ability = FindAbility(abilityName);
  return ability && ability->isPrimed();
}

float Tarq_Controller::GetAbilityRemainingCooldown(int abilityID, bool returnPercentage) {
  const AbilityPtr ability = FindAbility(abilityID);
  return ability ? ability->GetRemainingCooldown(meEntity, returnPercentage) : 0;
}

float Tarq_Controller::GetAbilityRemainingCooldown(const std::string& abilityName, bool returnPercentage) {
  const AbilityPtr ability = FindAbility(abilityName);
  return ability ? ability->GetRemainingCooldown(meEntity, returnPercentage) : 0;
}

void Tarq_Controller::EnableAbility(int abilityID) {
  if (const AbilityPtr ability = FindAbility(abilityID)) EnableAlone(*this, ability);
}

void Tarq_Controller::EnableAbility(const std::string& abilityName) {
  if (const AbilityPtr ability = FindAbility(abilityName)) EnableAlone(*this, ability);
}

Routine Tarq_Controller::EnableAbilityForDuration(int abilityID, float duration) {
  EnableAbility(abilityID);
  // A lend within the time of an earlier one, as when a second block offers its counter again, holds the ability for
  // its own time: the earlier one's end leaves it to the later's.
  const float until = Time::now() + duration;
  if (const AbilityPtr lent = FindAbility(abilityID)) lent->abilityLentUntil = std::max(lent->abilityLentUntil, until);
  const int restorationsAtStart = restorations;
  co_await WaitSeconds(duration);
  if (!meTransform || restorations != restorationsAtStart) co_return;
  const AbilityPtr lent = FindAbility(abilityID);
  if (!lent || lent->abilityLentUntil <= until) DisableAbility(abilityID);
}

void Tarq_Controller::DisableAbility(int abilityID) {
  if (const AbilityPtr ability = FindAbility(abilityID)) ability->Disable(meEntity);
}

void Tarq_Controller::DisableAbility(const std::string& abilityName) {
  if (const AbilityPtr ability = FindAbility(abilityName)) ability->Disable(meEntity);
}

void Tarq_Controller::ToggleAbilityEnableState(int abilityID) { ToggleEnableState(*this, FindAbility(abilityID)); }

void Tarq_Controller::ToggleAbilityEnableState(const std::string& abilityName) {
  ToggleEnableState(*this, FindAbility(abilityName));
}

void Tarq_Controller::DeleteAbility(int abilityID) { DeleteFromWorkingList(FindAbility(abilityID)); }

void Tarq_Controller::DeleteAbility(const std::string& abilityName) { DeleteFromWorkingList(FindAbility(abilityName)); }

void Tarq_Controller::DeleteFromWorkingList(const AbilityPtr& ability) {
  if (!ability) return;
  // Out of the list, nothing could switch its toggle off, nor put its lasting graphics away: the current scroll
  // ability stays so until the next selection, which puts its graphic away.
  if (ability->toggled) ability->ToggleOff(meEntity, true);
  if (ability != CurrentScrollAbility()) ability->HandBackLastingGraphics();
  EraseFirst(_currentAbilities, ability);
}

void Tarq_Controller::AdjustAbilityAmmo(int abilityID, int value) {
  if (const AbilityPtr ability = FindAbility(abilityID)) ability->AdjustAmmo(value, meEntity, true);
}

}  // namespace tarq
