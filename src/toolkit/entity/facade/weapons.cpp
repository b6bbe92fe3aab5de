// The facade: weapons, their ammunition, parrying and blocking.

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

// Goes through HasTarqController() instead of testing the pointer itself as the methods below do.
// The && stops before the dereference when that answers false, so the result is then false too.
bool Tarq_IEntityBase::IsReloading() const { return HasTarqController() && _entityTarq->IsReloading(); }

// Without a controller the change is dropped, and the caller gets no sign of it.
void Tarq_IEntityBase::AdjustEquippedWeaponAmmo(int value, bool adjustAmmoOnly) {
  if (_entityTarq) _entityTarq->AdjustCurrentEquippedWeaponAmmo(value, adjustAmmoOnly);
}

bool Tarq_IEntityBase::EquippedWeaponHasAmmo() { return _entityTarq && _entityTarq->CurrentEquippedWeaponHasAmmo(); }

// A missing controller reads as no reload needed here but as no ammunition in
// EquippedWeaponHasAmmo(), so a false from one does not imply a true from the other.
bool Tarq_IEntityBase::EquippedWeaponReloadRequired() {
  return _entityTarq && _entityTarq->CurrentEquippedWeaponReloadRequired();
}

// Null when the entity has no controller, so check the result before using it. The search itself
// is the controller's, as it is for the overload by name.
WeaponPtr Tarq_IEntityBase::FindWeapon(int weaponID) const {
  return _entityTarq ? _entityTarq->FindWeapon(weaponID) : nullptr;
}

WeaponPtr Tarq_IEntityBase::FindWeapon(const std::string& weaponName) const {
  return _entityTarq ? _entityTarq->FindWeapon(weaponName) : nullptr;
}

// Answers an empty list, not a null, when there is no controller, so a caller can loop over the
// result without a check.
IdList Tarq_IEntityBase::FindIconsLinkedToWeapon(int weaponID) const {
  return _entityTarq ? _entityTarq->FindIconsLinkedToWeapon(weaponID) : IdList();
}

TextMap Tarq_IEntityBase::GetWeaponDetails(int weaponID) const {
  return _entityTarq ? _entityTarq->GetWeaponDetails(weaponID) : TextMap();
}

// Null without a controller, unlike the list and map getters above, which answer empty containers.
Handle<Texture> Tarq_IEntityBase::GetWeaponIcon(int weaponID) const {
  return _entityTarq ? _entityTarq->GetWeaponIcon(weaponID) : nullptr;
}

bool Tarq_IEntityBase::IsWeaponEnabled(int weaponID) const {
  return _entityTarq && _entityTarq->IsWeaponEnabled(weaponID);
}

bool Tarq_IEntityBase::IsWeaponEnabled(const std::string& weaponName) const {
  return _entityTarq && _entityTarq->IsWeaponEnabled(weaponName);
}

// An empty string is the answer when there is no controller; both overloads keep to this.
std::string Tarq_IEntityBase::GetWeaponEquipKey(int weaponID) const {
  return _entityTarq ? _entityTarq->GetWeaponEquipKey(weaponID) : std::string();
}

std::string Tarq_IEntityBase::GetWeaponEquipKey(const std::string& weaponName) const {
  return _entityTarq ? _entityTarq->GetWeaponEquipKey(weaponName) : std::string();
}

void Tarq_IEntityBase::DeleteWeapon(const std::string& weaponName) {
  if (_entityTarq) _entityTarq->DeleteWeapon(weaponName);
}

void Tarq_IEntityBase::DeleteWeapon(int weaponID) {
  if (_entityTarq) _entityTarq->DeleteWeapon(weaponID);
}

// Hands the controller's routine to RunOnHost and drops the handle that comes back. The caller
// therefore cannot wait for the weapon change through this call, as it can with
// UnEquipCurrentEquippedWeapon().
void Tarq_IEntityBase::EquipWeapon(int weaponID, bool quickToggle) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->EquipWeapon(weaponID, quickToggle));
}

void Tarq_IEntityBase::EquipWeapon(const std::string& weaponName, bool quickToggle) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->EquipWeapon(weaponName, quickToggle));
}

// A routine itself, so that a caller can wait for the controller's work to end before taking its
// next step. Without a controller it ends at the first line, and a waiting caller simply goes on.
Routine Tarq_IEntityBase::UnEquipCurrentEquippedWeapon(bool quickToggle) {
  if (!_entityTarq) co_return;
  // The handle is kept here, where the equip methods discard it, because the co_await below needs
  // it.
  RoutineHandle work = Tarq_Utilities::RunOnHost(_entityTarq->UnEquipCurrentEquippedWeapon(quickToggle));
  co_await work;
}

// Also drops the handle, so calling this twice in a row does not make the second change wait for
// the first at this level.
void Tarq_IEntityBase::EquipNextWeapon(bool quickToggle) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->EquipNextWeapon(quickToggle));
}

void Tarq_IEntityBase::EquipPreviousWeapon(bool quickToggle) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->EquipPreviousWeapon(quickToggle));
}

void Tarq_IEntityBase::ActivateWeaponParry() {
  if (_entityTarq) _entityTarq->ActivateWeaponParry();
}

// Returns without waiting for the duration to pass: the routine that takes it is left to
// RunOnHost.
void Tarq_IEntityBase::PreventWeaponParryForDuration(float duration) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->PreventWeaponParryForDuration(duration));
}

// The arguments go on unchanged and the controller's answer comes back. Without a controller the
// answer is false and the handler does not run.
bool Tarq_IEntityBase::ActivateCurrentEquippedWeaponParryHandler(const EntityPtr& blockedEntity,
                                                                 AbilityType abilityType, Vector3 abilityHitPoint,
                                                                 bool ignoreWeaponParry) {
  return _entityTarq && _entityTarq->ActivateCurrentEquippedWeaponParryHandler(blockedEntity, abilityType,
                                                                               abilityHitPoint, ignoreWeaponParry);
}

// Forwards to the controller's ActivateAutoWeaponBlock, so search for that name to find the work
// behind it. The routine's handle is dropped; ending the block early goes through
// StopWeaponBlocking().
void Tarq_IEntityBase::ActivateWeaponBlock(float duration, float cooldown) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->ActivateAutoWeaponBlock(duration, cooldown));
}

void Tarq_IEntityBase::StopWeaponBlocking() {
  if (_entityTarq) _entityTarq->StopWeaponBlocking();
}

void Tarq_IEntityBase::PreventWeaponBlockingForDuration(float duration) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->PreventWeaponBlockingForDuration(duration));
}

// Differs from the parry handler in its two flags, which are adjacent bools: swapping them at a
// call compiles without complaint. False without a controller.
bool Tarq_IEntityBase::ActivateCurrentEquippedWeaponBlockHandler(const EntityPtr& blockedEntity,
                                                                 AbilityType abilityType, Vector3 abilityHitPoint,
                                                                 bool interruptWeaponBlock,
                                                                 bool reduceWeaponBlockDurability) {
  return _entityTarq &&
         _entityTarq->ActivateCurrentEquippedWeaponBlockHandler(blockedEntity, abilityType, abilityHitPoint,
                                                                interruptWeaponBlock, reduceWeaponBlockDurability);
}

void Tarq_IEntityBase::ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction() {
  if (_entityTarq) _entityTarq->ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction();
}

// Awaits the controller's routine in the same way as UnEquipCurrentEquippedWeapon(), so code that
// waits on it resumes after the drop has run, or at once when there is no controller.
Routine Tarq_IEntityBase::DropCurrentWeapon(bool skipNextWeaponEquip) {
  if (!_entityTarq) co_return;
  RoutineHandle work = Tarq_Utilities::RunOnHost(_entityTarq->DropCurrentWeapon(skipNextWeaponEquip));
  co_await work;
}

// A plain call with no routine to wait for, although it takes a duration and a delay; both are
// passed on as they are.
void Tarq_IEntityBase::ActivateEquippedWeaponTrail(float duration, float delay, int graphicIteration,
                                                   const AbilityPtr& activatedAbility) {
  if (_entityTarq)
    _entityTarq->ActivateWeaponTrailOnCurrentEquippedWeapon(duration, delay, graphicIteration, activatedAbility);
}

void Tarq_IEntityBase::InterruptEquippedWeaponTrails() {
  if (_entityTarq) _entityTarq->InterruptWeaponTrailOnCurrentEquippedWeapon();
}

bool Tarq_IEntityBase::IsWeaponBlocking() const { return _entityTarq && _entityTarq->IsWeaponBlocking(); }

}  // namespace tarq
