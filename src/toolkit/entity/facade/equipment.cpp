// The facade: adding, enabling, equipping and deleting abilities, weapons and groups.

#include <cmath>

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

// Passes changes to abilities, weapons and ability groups on to the controller, without which
// nothing is changed and queries give null, false or zero. Most operations come in two forms, by
// ID and by name, and the lookup is left to the controller. Adding a global element is a routine
// that callers can await until the controller has finished; enabling an ability for a duration is
// started on the host and not waited for.
Routine Tarq_IEntityBase::AddGlobalElementAtRunTime(Handle<Tarq_GlobalElement> globalElement, bool equipWeapon,
                                                    bool enableGameTypeModification, GameType gameTypeModification) {
  if (!_entityTarq || !globalElement) co_return;
  // Started on the host and then awaited through its handle, so this routine ends only after the
  // controller's work has ended. A caller that needs the new element should await it.
  RoutineHandle work = Tarq_Utilities::RunOnHost(_entityTarq->AddGlobalElementAtRunTime(
      globalElement, equipWeapon, enableGameTypeModification, gameTypeModification));
  co_await work;
}

// The name is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could outlive the caller's string.
Routine Tarq_IEntityBase::AddGlobalElementAtRunTime(std::string globalElementName, bool equipWeapon,
                                                    bool enableGameTypeModification, GameType gameTypeModification) {
  // A name that yields no element needs no check here: the overload called next ends at once on a
  // null handle.
  const Handle<Tarq_GlobalElement> element = Tarq_Utilities::GetGlobalElement(globalElementName, true, true, true);
  // The argument is a handle, so this picks the overload above and does not call itself.
  Routine adding = AddGlobalElementAtRunTime(element, equipWeapon, enableGameTypeModification, gameTypeModification);
  co_await adding;
}

AbilityGroupPtr Tarq_IEntityBase::FindAbilityGroup(int abilityGroupID) const {
  return _entityTarq ? _entityTarq->FindAbilityGroup(abilityGroupID) : nullptr;
}

AbilityGroupPtr Tarq_IEntityBase::FindAbilityGroup(const std::string& abilityGroupName) const {
  return _entityTarq ? _entityTarq->FindAbilityGroup(abilityGroupName) : nullptr;
}

void Tarq_IEntityBase::EnableAbility(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->EnableAbility(abilityName);
}

void Tarq_IEntityBase::EnableAbility(int abilityID) {
  if (_entityTarq) _entityTarq->EnableAbility(abilityID);
}

// Returns at once; the controller's routine runs on the host, and its handle is dropped, so a
// caller cannot await or stop it from here.
void Tarq_IEntityBase::EnableAbilityForDuration(int abilityID, float duration) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->EnableAbilityForDuration(abilityID, duration));
}

void Tarq_IEntityBase::DisableAbility(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->DisableAbility(abilityName);
}

void Tarq_IEntityBase::DisableAbility(int abilityID) {
  if (_entityTarq) _entityTarq->DisableAbility(abilityID);
}

// Takes no wanted state, so the outcome depends on the current one. Use EnableAbility or
// DisableAbility where the result must be certain.
void Tarq_IEntityBase::ToggleAbilityEnableState(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->ToggleAbilityEnableState(abilityName);
}

void Tarq_IEntityBase::ToggleAbilityEnableState(int abilityID) {
  if (_entityTarq) _entityTarq->ToggleAbilityEnableState(abilityID);
}

void Tarq_IEntityBase::DeleteAbility(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->DeleteAbility(abilityName);
}

void Tarq_IEntityBase::DeleteAbility(int abilityID) {
  if (_entityTarq) _entityTarq->DeleteAbility(abilityID);
}

// False can mean that there is no controller as well as that the controller returned false. The
// last argument is fixed at true, so callers of the facade cannot choose it.
bool Tarq_IEntityBase::EnableWeapon(int weaponID, bool equipWeapon) {
  return _entityTarq && _entityTarq->EnableWeapon(weaponID, equipWeapon, true);
}

bool Tarq_IEntityBase::EnableWeapon(const std::string& weaponName, bool equipWeapon) {
  return _entityTarq && _entityTarq->EnableWeapon(weaponName, equipWeapon, true);
}

bool Tarq_IEntityBase::DisableWeapon(int weaponID) { return _entityTarq && _entityTarq->DisableWeapon(weaponID); }

bool Tarq_IEntityBase::DisableWeapon(const std::string& weaponName) {
  return _entityTarq && _entityTarq->DisableWeapon(weaponName);
}

void Tarq_IEntityBase::ToggleWeaponEnableState(const std::string& weaponName) {
  if (_entityTarq) _entityTarq->ToggleWeaponEnableState(weaponName);
}

void Tarq_IEntityBase::ToggleWeaponEnableState(int weaponID) {
  if (_entityTarq) _entityTarq->ToggleWeaponEnableState(weaponID);
}

int Tarq_IEntityBase::ScrollAbilityCount() const { return _entityTarq ? _entityTarq->ScrollAbilityCount() : 0; }

// This and the by-name form below reach overloads of one controller method, chosen there by the
// argument's type.
void Tarq_IEntityBase::EquipScrollAbilityByID(int abilityID) {
  if (_entityTarq) _entityTarq->EquipScrollAbility(abilityID);
}

void Tarq_IEntityBase::EquipScrollAbilityByName(const std::string& abilityName) {
  if (_entityTarq) _entityTarq->EquipScrollAbility(abilityName);
}

void Tarq_IEntityBase::EquipNextScrollAbility(bool activateAesthetic) {
  if (_entityTarq) _entityTarq->EquipNextScrollAbility(activateAesthetic);
}

void Tarq_IEntityBase::EquipPreviousScrollAbility(bool activateAesthetic) {
  if (_entityTarq) _entityTarq->EquipPreviousScrollAbility(activateAesthetic);
}

void Tarq_IEntityBase::DisableCurrentScrollAbility(bool minNumberOfEnabledConstraint, int minNumberOfEnabledToDisable) {
  if (_entityTarq) _entityTarq->DisableCurrentScrollAbility(minNumberOfEnabledConstraint, minNumberOfEnabledToDisable);
}

// The constraint flag and its minimum go on together and unchecked, as in
// DisableCurrentScrollAbility.
void Tarq_IEntityBase::SwapCurrentScrollAbility(int newScrollAbilityID, bool minNumberOfEnabledConstraint,
                                                int minNumberOfEnabledToDisable) {
  if (_entityTarq)
    _entityTarq->SwapCurrentScrollAbility(newScrollAbilityID, minNumberOfEnabledConstraint,
                                          minNumberOfEnabledToDisable);
}

/// An amount that is not a finite number changes nothing: no later adjustment would take it away again.
void Tarq_IEntityBase::AdjustAbilityGroupEnablePoint(int groupID, float adjustmentPoint) {
  // Infinity less 10 is still infinity, and a value that is not a number stays so whatever is
  // added. The controller is tested first, so without one the amount does not matter.
  if (_entityTarq && std::isfinite(adjustmentPoint))
    _entityTarq->AdjustAbilityGroupsEnablePoints(groupID, adjustmentPoint);
}

// Unlike ToggleAbilityEnableState, this is given the state to set, so the caller need not know the
// current one.
void Tarq_IEntityBase::ToggleAbilityGroup(int groupID, bool enabled) {
  if (_entityTarq) _entityTarq->ToggleAbilityGroup(groupID, enabled);
}

void Tarq_IEntityBase::ToggleAbilityGroup(const std::string& groupName, bool enabled) {
  if (_entityTarq) _entityTarq->ToggleAbilityGroup(groupName, enabled);
}

void Tarq_IEntityBase::DeleteAbilityGroup(const std::string& groupName) {
  if (_entityTarq) _entityTarq->DeleteAbilityGroup(groupName);
}

void Tarq_IEntityBase::DeleteAbilityGroup(int groupID) {
  if (_entityTarq) _entityTarq->DeleteAbilityGroup(groupID);
}

}  // namespace tarq
