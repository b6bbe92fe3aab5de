#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// Null when the placeholder's element holds no weapon, or is gone.
WeaponPtr CopyOfElementWeapon(const Weapon& placeholder) {
  if (!placeholder.globalWeapon) return nullptr;
  const WeaponPtr& definition = placeholder.globalWeapon->ElementWeapon;
  if (!definition) return nullptr;
  WeaponPtr copy = definition->Clone();
  copy->globalElementSource = placeholder.globalWeapon;
  if (placeholder.globalWeaponOverrideEnableStatus) copy->weaponEnabled = placeholder.weaponEnabled;
  return copy;
}

void TakeGameType(Tarq_Ability& ability, const Tarq_Ability& from) {
  ability.globalAbilitiesEnableGameTypeModification = from.globalAbilitiesEnableGameTypeModification;
  ability.globalAbilitiesGameTypeModification = from.globalAbilitiesGameTypeModification;
  if (from.globalAbilitiesEnableGameTypeModification) {
    ability.ConvertToGameType(from.globalAbilitiesGameTypeModification);
  }
}

AbilityPtr CopyOfElementAbility(const Tarq_Ability& definition, const Tarq_Ability& placeholder) {
  AbilityPtr copy = definition.Clone();
  copy->globalElementSource = placeholder.globalAbilities;
  if (placeholder.globalAbilityOverrideEnableStatus) copy->abilityEnabled = placeholder.abilityEnabled;
  if (placeholder.globalAbilityOverrideKeyTrigger) {
    // With the element's own kind of binding, a copy would read the one of the two that the placeholder leaves unset.
    copy->keyInputType = placeholder.keyInputType;
    copy->key = placeholder.key;
    copy->keyButton = placeholder.keyButton;
  }
  TakeGameType(*copy, placeholder);
  return copy;
}

void TakeProgress(Tarq_Ability& copy, const Tarq_Ability& replaced) {
  copy.abilityEnabled = replaced.abilityEnabled;
  copy.ammoCount = replaced.ammoCount;
  copy.currentAmmoClipCount = replaced.currentAmmoClipCount;
  copy.reloadRequired = replaced.reloadRequired;
  TakeGameType(copy, replaced);
}

void TakeProgress(Weapon& copy, const Weapon& replaced) {
  copy.weaponEnabled = replaced.weaponEnabled;
  copy.weaponAmmoCount = replaced.weaponAmmoCount;
  copy.currentWeaponAmmoClipCount = replaced.currentWeaponAmmoClipCount;
  copy.weaponReloadRequired = copy.useWeaponReload && copy.currentWeaponAmmoClipCount == 0;
}

/// A save holds each of the entity's own records twice. This makes the two one object again.
template <class Record, class Settings>
void ShareOwnRecords(std::vector<Record>& working, std::vector<Record> configured, int Settings::*id) {
  for (Record& entry : working) {
    if (entry->globalElementSource) continue;
    const Record own = FindFirst(configured, [&](const Record& record) { return (*record).*id == (*entry).*id; });
    if (!own) continue;
    EraseFirst(configured, own);
    entry = own;
  }
}

/// An element's copy in one of the groups, with the enabled state that the group's last change left it in.
struct SwitchedCopy {
  int id;
  bool enabled;
  AbilityPtr ability;  // the copy itself, of an ability
};

struct SwitchedCopies {
  std::vector<SwitchedCopy> abilities;
  std::vector<SwitchedCopy> weapons;
};

/// Only from lists that have been built: building them to find out would only give the definitions' states.
SwitchedCopies GroupMemberCopies(Tarq_Controller& controller) {
  SwitchedCopies copies;
  for (const AbilityGroupPtr& group : controller.AbilityGroups) {
    if (controller.currentAbilitiesBuilt) {
      for (const AbilityPtr& ability : group->GetOriginatorsAbilitiesAssignedToMyGroup(controller.meEntity)) {
        if (ability->globalElementSource) {
          copies.abilities.push_back({ability->abilityID, ability->abilityEnabled, ability});
        }
      }
    }
    if (controller.currentWeaponsBuilt) {
      for (const WeaponPtr& weapon : group->GetOriginatorsWeaponsAssignedToMyGroup(controller.meEntity)) {
        if (weapon->globalElementSource) copies.weapons.push_back({weapon->weaponID, weapon->weaponEnabled});
      }
    }
  }
  return copies;
}

template <class Record, class IdSettings, class EnabledSettings, class AlsoGive>
void GiveSwitchedStates(const std::vector<Record>& working, const std::vector<SwitchedCopy>& switched,
                        int IdSettings::*id, bool EnabledSettings::*enabled, AlsoGive alsoGive) {
  for (const SwitchedCopy& switchedCopy : switched) {
    const Record copy = FindFirst(
        working, [&](const Record& entry) { return entry->globalElementSource && (*entry).*id == switchedCopy.id; });
    if (!copy) continue;
    (*copy).*enabled = switchedCopy.enabled;
    alsoGive(copy, switchedCopy);
  }
}

}  // namespace

const WeaponList& Tarq_Controller::CurrentWeapons() {
  if (currentWeaponsBuilt) return _currentWeapons;
  WeaponList weapons;
  for (const WeaponPtr& entry : Weapons) {
    const bool placeholder = Tarq_Utilities::NamesGlobalElement(entry->globalWeapon);
    if (WeaponPtr weapon = placeholder ? CopyOfElementWeapon(*entry) : entry) weapons.push_back(weapon);
  }
  SetCurrentWeapons(std::move(weapons));
  return _currentWeapons;
}

void Tarq_Controller::SetCurrentWeapons(WeaponList weapons) {
  _currentWeapons = std::move(weapons);
  currentWeaponsBuilt = true;
}

const AbilityList& Tarq_Controller::CurrentAbilities() {
  if (!currentAbilitiesBuilt) SetCurrentAbilities(Abilities);
  return _currentAbilities;
}

void Tarq_Controller::SetCurrentAbilities(const AbilityList& abilities) {
  if (!std::exchange(currentAbilitiesBuilt, true)) _currentAbilities.clear();

  // A copy, because it may be the working list itself.
  for (const AbilityPtr& entry : AbilityList(abilities)) {
    if (!Tarq_Utilities::NamesGlobalElement(entry->globalAbilities)) {
      _currentAbilities.push_back(entry);
      continue;
    }
    for (const AbilityPtr& definition : Tarq_Utilities::GetAbilitiesFromGlobalElement(entry->globalAbilities)) {
      if (!FindAbility(definition->abilityID)) _currentAbilities.push_back(CopyOfElementAbility(*definition, *entry));
    }
  }
}

void Tarq_Controller::DiscardWorkingLists() {
  // Members follow a group only when it changes, and the set-up that follows changes only the groups that start
  // switched. So the fresh copy of an element's member keeps what the group made of the copy that it replaces, as the
  // entity's own members, which are kept, do.
  const SwitchedCopies switched = GroupMemberCopies(*this);
  // The set-up that follows never meets this copy, and may find its successor disabled.
  if (const WeaponPtr held = _currentEquippedWeapon; held && held->globalElementSource) held->LetGo(meEntity);
  ClearAllPools();
  SetCurrentEquippedWeapon(nullptr);
  currentAbilitiesBuilt = false;
  currentWeaponsBuilt = false;
  if (!switched.abilities.empty()) {
    GiveSwitchedStates(
        CurrentAbilities(), switched.abilities, &Tarq_Ability::abilityID, &Tarq_Ability::abilityEnabled,
        [this](const AbilityPtr& copy, const SwitchedCopy& member) { KeepTimedEnable(copy, *member.ability); });
  }
  if (!switched.weapons.empty()) {
    GiveSwitchedStates(CurrentWeapons(), switched.weapons, &Weapon::weaponID, &Weapon::weaponEnabled,
                       [](const WeaponPtr& /*copy*/, const SwitchedCopy& /*member*/) {});
  }
}

void Tarq_Controller::ReloadGlobalElements() {
  for (const AbilityPtr& entry : Abilities) {
    if (entry->globalAbilities) ReloadAbilityCopies(*entry);
  }
  for (const WeaponPtr& entry : Weapons) {
    if (entry->globalWeapon) ReloadWeaponCopy(*entry);
  }
}

void Tarq_Controller::ReloadAbilityCopies(const Tarq_Ability& placeholder) {
  for (const AbilityPtr& definition : Tarq_Utilities::GetAbilitiesFromGlobalElement(placeholder.globalAbilities)) {
    const AbilityPtr replaced = FindAbility(definition->abilityID);
    // The entity's own ability, or another element's copy, holds the identifier, as it did when the list was built.
    const bool heldElsewhere = replaced && replaced->globalElementSource != placeholder.globalAbilities;
    if (ListHas(Abilities, replaced) || heldElsewhere) continue;

    const AbilityPtr copy = CopyOfElementAbility(*definition, placeholder);
    if (!replaced) {
      _currentAbilities.push_back(copy);
      continue;
    }
    ClearAbilityPools(*replaced);
    TakeProgress(*copy, *replaced);
    KeepTimedEnable(copy, *replaced);
    copy->TakeOverCooldown(*replaced, meEntity);
    replaced->successor = copy;
    replaced->reloadInterrupted = true;
    std::ranges::replace(_currentAbilities, replaced, copy);
  }
}

void Tarq_Controller::KeepTimedEnable(const AbilityPtr& copy, const Tarq_Ability& replaced) {
  copy->abilityEnableTime = replaced.abilityEnableTime;
  copy->abilityTimedEnableRunning = replaced.abilityTimedEnableRunning;
  // The controller's lends find the copy when their time is up, and leave it to the latest of them.
  copy->abilityLentUntil = replaced.abilityLentUntil;
  // The wait of a timed enable holds the record that it enabled, and would leave its successor enabled for good.
  if (copy->abilityEnabled && copy->abilityTimedEnableRunning) {
    EndTimedEnableAfter(copy, replaced.abilityEnableTime + replaced.enableDuration - Time::now());
  }
}

void Tarq_Controller::ReloadWeaponCopy(const Weapon& placeholder) {
  const WeaponPtr copy = CopyOfElementWeapon(placeholder);
  if (!copy) return;
  const WeaponPtr replaced = FindFirst(CurrentWeapons(), [&](const WeaponPtr& weapon) {
    return weapon->weaponID == copy->weaponID && !ListHas(Weapons, weapon) &&
           weapon->globalElementSource == placeholder.globalWeapon;
  });
  if (!replaced) {
    _currentWeapons.push_back(copy);
    return;
  }

  if (replaced == CurrentEquippedWeapon()) SetCurrentEquippedWeapon(copy);
  replaced->ClearObjectPools();
  TakeProgress(*copy, *replaced);
  replaced->weaponReloadInterrupted = true;
  std::ranges::replace(_currentWeapons, replaced, copy);
}

void Tarq_Controller::RestoreFromJson(std::string_view text) {
  // Work on the shared host outlives the load, and would then act on the loaded records.
  ++restorations;
  InterruptAbilityActivation(false);
  // The recovery after a heavy blow belongs to the state replaced: kept, the loaded fighter would stand idle for the
  // rest of it.
  tempAbilityActivationIntervalAdjustment = 0;
  // The need to reload is not saved, and one left by a reload cut off before the load belongs to the state replaced:
  // the set-up works it out again from the loaded clip.
  for (const WeaponPtr& weapon : _currentWeapons) {
    if (!weapon) continue;
    if (weapon->weaponIsReloading) weapon->weaponReloadInterrupted = true;
    weapon->weaponReloadRequired = false;
  }
  // An ability's reload would otherwise go on drawing its clip from the reserve that the load puts back. The timed
  // enables lent before the load take nothing back, and must not hold off the end of one lent after it.
  for (const AbilityPtr& ability : _currentAbilities) {
    if (!ability) continue;
    if (ability->isReloading) ability->reloadInterrupted = true;
    ability->abilityLentUntil = 0;
  }
  StopWeaponBlocking();
  // So does the way to a destination, which the agent would otherwise walk to its end under the loaded settings, and
  // the pace it had on the way. A fighter that has never come into play has none.
  if (navAIEnabled && meEntity) {
    ClearAINavigationDestination();
    AINavigationStopDestinationBehaviours();
    if (meNavAgent) meNavAgent->SetVelocity({});
  }
  PutAwayGroupAesthetics();
  ClearAllPools();
  for (const AbilityGroupPtr& group : AbilityGroups) group->CancelDelayedChanges();
  groupsAwaitRestart = true;  // the next set-up, now or at the next enable, starts their time again
  if (text.empty()) return;

  // A record from before the wait of a timed enable was saved holds none, and the configured records keep what a
  // record leaves out.
  for (const AbilityPtr& ability : Abilities) ability->abilityTimedEnableRunning = false;
  // Lists are overwritten by position, and the working lists share records with the configured ones in another order.
  _currentWeapons.clear();
  _currentAbilities.clear();
  engine::OverwriteFromJson(*this, text);
  ShareOwnRecords(_currentWeapons, Weapons, &Weapon::weaponID);
  ShareOwnRecords(_currentAbilities, Abilities, &Tarq_Ability::abilityID);
  // A record that leaves a working list out would leave the entity without its abilities or weapons for good: the list
  // is built afresh at its next use. One that the record holds empty was emptied on purpose and stays so.
  const engine::Json record = engine::Json::Parse(text, "controller record");
  if (record.Find("_currentWeapons") == nullptr) currentWeaponsBuilt = false;
  if (record.Find("_currentAbilities") == nullptr) currentAbilitiesBuilt = false;
}

}  // namespace tarq
