#include <algorithm>

#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"

namespace tarq {
namespace {

constexpr float kNoBlockAfterMelee = 0.7F;  // seconds

bool HasEnded(const ObjectHandle& abilityObject) { return !IsActive(abilityObject); }

template <class Entries>
auto EntryOf(Entries& entries, const AbilityPtr& ability) {
  return std::ranges::find(entries, ability, &ActiveMeleeAbility::ability);
}

}  // namespace

// A script may hand over what it looked up and did not find; nothing is activating then.
void Tarq_Controller::AddToActivatingAbilities(const AbilityPtr& ability) {
  if (ability) activatingAbilities.push_back(ability);
}

void Tarq_Controller::RemoveFromActivatingAbilities(const AbilityPtr& ability) {
  if (!ability) return;
  EraseFirst(activatingAbilities, ability);
  // An activation cut short, however that came about, no longer waits for the pick that it asked for, and the next
  // click would go to that pick in place of selecting a target. So it is cancelled as the cancel input cancels it,
  // unless another activation goes on that may be waiting for it.
  const auto goesOn = [](const AbilityPtr& activating) { return !activating->AbilityActivationInterrupted(); };
  if (ability->AbilityActivationInterrupted() && WaitingForNewTarget() &&
      std::ranges::none_of(activatingAbilities, goesOn)) {
    waitingOnNewTarget = waitingOnNewMouseTarget = waitingOnNewWorldTarget = false;
    softTargetOverride = false;
  }
}

void Tarq_Controller::AddToActiveMeleeAbilities(const AbilityPtr& ability, ObjectHandle abilityObject) {
  if (!ability) return;
  auto entry = EntryOf(activeMeleeAbilities, ability);
  if (entry == activeMeleeAbilities.end()) entry = activeMeleeAbilities.insert(entry, {ability, {}});
  entry->objects.push_back(std::move(abilityObject));
}

void Tarq_Controller::RemoveFromActiveMeleeAbilities(const AbilityPtr& ability, int abilityObjDisabledCountToRemove) {
  const auto entry = EntryOf(activeMeleeAbilities, ability);
  if (entry == activeMeleeAbilities.end()) return;
  const bool strikesOn = std::ranges::count_if(entry->objects, HasEnded) < abilityObjDisabledCountToRemove;
  if (strikesOn && !ability->AbilityActivationInterrupted()) return;

  activeMeleeAbilities.erase(entry);
  StartRoutine(PreventWeaponBlockingForDuration(kNoBlockAfterMelee));
}

bool Tarq_Controller::IsActivatingAbility() {
  const auto isOver = [](const ActiveMeleeAbility& entry) { return std::ranges::all_of(entry.objects, HasEnded); };
  for (const ActiveMeleeAbility& entry : FindAll(activeMeleeAbilities, isOver)) {
    RemoveFromActiveMeleeAbilities(entry.ability, 0);
  }
  return !activatingAbilities.empty() || !activeMeleeAbilities.empty();
}

bool Tarq_Controller::IsActivatingAbility(const AbilityPtr& ability) const {
  return ListHas(activatingAbilities, ability) || EntryOf(activeMeleeAbilities, ability) != activeMeleeAbilities.end();
}

AbilityList Tarq_Controller::GetActivatingAbilities() const {
  AbilityList abilities = activatingAbilities;
  for (const ActiveMeleeAbility& entry : activeMeleeAbilities) {
    if (!ListHas(abilities, entry.ability)) abilities.push_back(entry.ability);
  }
  return abilities;
}

bool Tarq_Controller::AbilityActivationCurrentlyInterrupted() const {
  const auto interrupted = [](const AbilityPtr& ability) { return ability->AbilityActivationInterrupted(); };
  return std::ranges::any_of(activeMeleeAbilities, interrupted, &ActiveMeleeAbility::ability) ||
         std::ranges::any_of(activatingAbilities, interrupted);
}

void Tarq_Controller::InterruptAbilityActivation(bool hitInterrupted) {
  recordedKeyInputHistory.clear();
  for (const ActiveMeleeAbility& entry : std::vector(activeMeleeAbilities)) {
    entry.ability->InterruptAbilityActivation(meEntity, hitInterrupted);
  }
  for (const AbilityPtr& ability : AbilityList(activatingAbilities)) {
    ability->InterruptAbilityActivation(meEntity, hitInterrupted);
  }
}

void Tarq_Controller::ActivateHitInterruptsAbilityActivation() {
  if (hitsInterruptCasting) InterruptAbilityActivation(true);
}

}  // namespace tarq
