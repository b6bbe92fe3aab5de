// Operations on one weapon: the one with an identifier or a name, or the one that is equipped.

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

// A null weapon counts as not enabled, so lookups that found nothing can be passed straight in.
bool IsEnabled(const WeaponPtr& weapon) { return weapon && weapon->IsEnabled(); }

TextMap DetailsOf(const WeaponPtr& weapon, const EntityPtr& owner) {
  return weapon ? weapon->GetWeaponDetails(owner) : TextMap();
}

std::string EquipKeyOf(const WeaponPtr& weapon) { return weapon ? weapon->GetEquipKey() : ""; }

/// A fighter that has never come into play has nothing drawn, and its set-up on entering draws from the enabled
/// weapons: until then a switch is only noted, with an equip left to wait for that set-up.
bool IsYetToComeIntoPlay(const Tarq_Controller& controller) { return !controller.meEntity; }

/// An enable runs as a routine of the controller, which an object out of play does not start: a fighter switched off
/// has its switch noted as well, for the set-up on its return.
bool Enable(Tarq_Controller& controller, const WeaponPtr& weapon, bool equipWeapon, bool runSetup) {
  // False means only that no such weapon was found. True means the switch was noted or its routine
  // started, not that the weapon is ready for use.
  if (!weapon) return false;
  if (IsYetToComeIntoPlay(controller) || !controller.object().activeInHierarchy()) {
    weapon->weaponEnabled = true;
    // The wish to equip is only ever raised here, so a later enable without equipping does not
    // take it back. On this path runSetup has no effect.
    if (equipWeapon) weapon->inspectorEquipWeapon = true;
  } else {
    controller.StartRoutine(weapon->Enable(0, controller.meEntity, runSetup, equipWeapon));
  }
  return true;
}

// Unlike an enable, this is a plain call and not a routine, so it does not depend on the object
// being in play. Only a fighter without an entity has the switch merely noted.
bool Disable(Tarq_Controller& controller, const WeaponPtr& weapon) {
  if (!weapon) return false;
  if (IsYetToComeIntoPlay(controller)) {
    weapon->weaponEnabled = false;
  } else {
    weapon->Disable(controller.meEntity, true);
  }
  return true;
}

// An unknown weapon counts as not enabled and goes to Enable, which turns it down. Switching on
// this way runs the set-up but does not ask for the weapon to be equipped.
void ToggleEnableState(Tarq_Controller& controller, const WeaponPtr& weapon) {
  if (IsEnabled(weapon)) {
    Disable(controller, weapon);
  } else {
    Enable(controller, weapon, false, true);
  }
}

/// A weapon taken out of the list lets go of its block: once none is left, nothing would end it as its key is let go.
void Delete(Tarq_Controller& controller, const WeaponPtr& weapon) {
  // The block has to end while the weapon is still at hand, before it leaves the list.
  if (weapon) weapon->EndBlock(controller.meEntity);
  // The weapon compared is the caller's own pointer, which FindWeapon returned by value, and not a
  // reference into the list, so moving the list's elements during the erase does not change it.
  std::erase(controller._currentWeapons, weapon);
}

}  // namespace

// One weapon comes back even if several share the identifier, so operations by identifier reach
// just that one. The methods below test the result for null before they use it.
WeaponPtr Tarq_Controller::FindWeapon(int weaponID) {
  return FindFirst(CurrentWeapons(), [&](const WeaponPtr& weapon) { return weapon->weaponID == weaponID; });
}

WeaponPtr Tarq_Controller::FindWeapon(const std::string& weaponName) {
  return FindFirst(CurrentWeapons(), [&](const WeaponPtr& weapon) { return weapon->weaponName == weaponName; });
}

// False stands both for a weapon that is switched off and for one that is not found; FindWeapon
// tells the two apart.
bool Tarq_Controller::IsWeaponEnabled(int weaponID) { return IsEnabled(FindWeapon(weaponID)); }

bool Tarq_Controller::IsWeaponEnabled(const std::string& weaponName) { return IsEnabled(FindWeapon(weaponName)); }

int Tarq_Controller::NoOfEnabledWeapons() {
  return static_cast<int>(std::ranges::count_if(CurrentWeapons(), IsEnabled));
}

// An unknown weapon gives an empty map. The entity passed on is null until the fighter has first
// come into play.
TextMap Tarq_Controller::GetWeaponDetails(int weaponID) { return DetailsOf(FindWeapon(weaponID), meEntity); }

TextMap Tarq_Controller::GetWeaponDetails(const std::string& weaponName) {
  return DetailsOf(FindWeapon(weaponName), meEntity);
}

Handle<Texture> Tarq_Controller::GetWeaponIcon(int weaponID) {
  const WeaponPtr weapon = FindWeapon(weaponID);
  return weapon ? weapon->weaponIconImage.Texture2D() : nullptr;
}

// An empty key is also the answer for an unknown weapon, so it does not prove that the weapon
// exists.
std::string Tarq_Controller::GetWeaponEquipKey(int weaponID) { return EquipKeyOf(FindWeapon(weaponID)); }

std::string Tarq_Controller::GetWeaponEquipKey(const std::string& weaponName) {
  return EquipKeyOf(FindWeapon(weaponName));
}

// Both forms of this call go through Enable, so a fighter out of play has its switch noted whether
// the weapon is given by identifier or by name.
bool Tarq_Controller::EnableWeapon(int weaponID, bool equipWeapon, bool runSetup) {
  return Enable(*this, FindWeapon(weaponID), equipWeapon, runSetup);
}

bool Tarq_Controller::EnableWeapon(const std::string& weaponName, bool equipWeapon, bool runSetup) {
  return Enable(*this, FindWeapon(weaponName), equipWeapon, runSetup);
}

bool Tarq_Controller::DisableWeapon(int weaponID) { return Disable(*this, FindWeapon(weaponID)); }

bool Tarq_Controller::DisableWeapon(const std::string& weaponName) { return Disable(*this, FindWeapon(weaponName)); }

void Tarq_Controller::ToggleWeaponEnableState(int weaponID) { ToggleEnableState(*this, FindWeapon(weaponID)); }

void Tarq_Controller::ToggleWeaponEnableState(const std::string& weaponName) {
  ToggleEnableState(*this, FindWeapon(weaponName));
}

// Nothing is returned, so a caller that must know whether the weapon was there has to look for it
// first.
void Tarq_Controller::DeleteWeapon(int weaponID) { Delete(*this, FindWeapon(weaponID)); }

void Tarq_Controller::DeleteWeapon(const std::string& weaponName) { Delete(*this, FindWeapon(weaponName)); }

// The fixed true is what AdjustCurrentEquippedWeaponAmmo leaves to its caller as adjustAmmoOnly.
// An unknown weapon is passed over in silence.
void Tarq_Controller::AdjustWeaponAmmo(int weaponID, int value) {
  if (const WeaponPtr weapon = FindWeapon(weaponID)) weapon->AdjustWeaponAmmo(value, meEntity, true);
}

void Tarq_Controller::SetWeaponAmmo(int weaponID, int value) {
  if (const WeaponPtr weapon = FindWeapon(weaponID)) weapon->SetWeaponAmmo(value, meEntity);
}

void Tarq_Controller::AdjustCurrentEquippedWeaponAmmo(int value, bool adjustAmmoOnly) {
  if (const WeaponPtr weapon = CurrentEquippedWeapon()) weapon->AdjustWeaponAmmo(value, meEntity, adjustAmmoOnly);
}

// With no weapon equipped, this and CurrentEquippedWeaponReloadRequired are both false, so a lack
// of ammo here does not imply that a reload is due.
bool Tarq_Controller::CurrentEquippedWeaponHasAmmo() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon && weapon->HasAmmo();
}

bool Tarq_Controller::CurrentEquippedWeaponReloadRequired() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon && weapon->ReloadRequired();
}

// Either the equipped weapon or the current scroll ability is enough, and each may be absent: with
// no weapon equipped, a reloading ability still gives true.
bool Tarq_Controller::IsReloading() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  const AbilityPtr scrollAbility = CurrentScrollAbility();
  return (weapon && weapon->IsReloading()) || (scrollAbility && scrollAbility->IsReloading());
}

// The two reloads are checked separately, so a frame in which both buttons are pressed can start
// both. Each runs as a routine of the controller, so it carries on after this call returns.
void Tarq_Controller::CheckAmmoReload() {
  if (!CanActivateAbilitiesFromTriggers()) return;
  if (ButtonPressed(ControllerButtonPressState::ScrollAbilityReload, ControllerButtonPressType::Press)) {
    if (const AbilityPtr ability = CurrentScrollAbility()) StartRoutine(ability->ReloadAmmo(meEntity));
  }
  // Held shoulder triggers keep the weapon from reloading, but not the scroll ability above.
  if (!meEntity->inputManager().ShoulderTriggersPressed() &&
      ButtonPressed(ControllerButtonPressState::WeaponReload, ControllerButtonPressType::Press)) {
    if (const WeaponPtr weapon = CurrentEquippedWeapon()) StartRoutine(weapon->ReloadWeaponAmmo(meEntity));
  }
}

void Tarq_Controller::ActivateWeaponTrailOnCurrentEquippedWeapon(float duration, float delay, int graphicIteration,
                                                                 const AbilityPtr& activatedAbility) {
  // With nothing equipped the request is dropped, and is not kept for a weapon equipped later.
  if (const WeaponPtr weapon = CurrentEquippedWeapon()) {
    weapon->ActivateWeaponTrail(duration, delay, graphicIteration, activatedAbility);
  }
}

void Tarq_Controller::InterruptWeaponTrailOnCurrentEquippedWeapon() {
  if (const WeaponPtr weapon = CurrentEquippedWeapon()) weapon->InterruptAllWeaponTrails();
}

// Without an equipped weapon the list is empty, so callers can loop over the result without
// testing for a weapon first. The same goes for the animators below.
RunnerList Tarq_Controller::GetCurrentEquippedWeaponAnimationRunners() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon ? weapon->GetWeaponAnimationRunners() : RunnerList();
}

AnimatorList Tarq_Controller::GetCurrentEquippedWeaponAnimators() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon ? weapon->GetWeaponAnimators() : AnimatorList();
}

}  // namespace tarq
