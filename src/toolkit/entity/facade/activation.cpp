// The facade: what permits, tracks and interrupts the activation of abilities. An adjustment that is not a finite
// number changes nothing: an infinite interval would never pass, and a speed that is not a number would stay so.

#include <cmath>

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

// Forwards calls to whichever component does the work: mostly the controller `_entityTarq`, but
// also the movement controller for speeds and the state component for stopping on a hit. A call
// whose component is absent does nothing, and a query then answers false or zero, so callers need
// no check of their own. The facade keeps no activation state here; flags and combo input are
// written straight into the controller. Weapon and scroll setup are routines handed to the host,
// so those calls return without waiting for them.
void Tarq_IEntityBase::EnableOriginatorsAbilitiesAfterEvent(int abilityID, AbilityEvent abilityEvent) {
  if (_entityTarq) _entityTarq->EnableAbilitiesAfterEvent(abilityID, abilityEvent);
}

// The value is assigned, not added: 0.5 followed by 0.2 leaves 0.2, not 0.7.
void Tarq_IEntityBase::TemporarilyAdjustAbilityActivationInterval(float intervalAdjustment) {
  // One that a fighter's leaving play cut short ends while it is out, and its recovery would wait for its next life.
  if (HasTarqController() && _entityTarq->live() && std::isfinite(intervalAdjustment))
    _entityTarq->tempAbilityActivationIntervalAdjustment = intervalAdjustment;
}

int Tarq_IEntityBase::controllerRestorations() const { return _entityTarq ? _entityTarq->restorations : 0; }

void Tarq_IEntityBase::AdjustMovementSpeed(float speedAdjustment) {
  // The check stands before both calls, so a bad value cannot reach one receiver and miss the
  // other.
  if (!std::isfinite(speedAdjustment)) return;
  if (HasTarqController()) _entityTarq->AdjustNavSpeed(speedAdjustment);
  // Independent of the call above: an entity with both a controller and a movement controller has
  // both adjusted by the same amount, one as navigation speed and one as move force.
  if (_tarqMovementController) _tarqMovementController->AdjustMoveForce(speedAdjustment);
}

void Tarq_IEntityBase::SetWeaponMovementSpeed(float speedAdjustment) {
  if (!std::isfinite(speedAdjustment)) return;
  if (HasTarqController()) _entityTarq->SetWeaponNavSpeed(speedAdjustment);
  if (_tarqMovementController) _tarqMovementController->SetWeaponMoveForce(speedAdjustment);
}

void Tarq_IEntityBase::TemporarilyDisableAbilityActivation(float duration) {
  if (_entityTarq) _entityTarq->TemporarilyDisableAbilityActivation(duration);
}

// The facade does not pair additions with removals; whoever adds an ability has to remove it as
// well.
void Tarq_IEntityBase::AddToActivatingAbilities(const AbilityPtr& ability) {
  if (_entityTarq) _entityTarq->AddToActivatingAbilities(ability);
}

void Tarq_IEntityBase::RemoveFromActivatingAbilities(const AbilityPtr& ability) {
  if (_entityTarq) _entityTarq->RemoveFromActivatingAbilities(ability);
}

void Tarq_IEntityBase::AddToActiveMeleeAbilities(const AbilityPtr& ability, ObjectHandle abilityObject) {
  if (_entityTarq) _entityTarq->AddToActiveMeleeAbilities(ability, abilityObject);
}

void Tarq_IEntityBase::RemoveFromActiveMeleeAbilities(const AbilityPtr& ability, int abilityObjDisabledCountToRemove) {
  if (_entityTarq) _entityTarq->RemoveFromActiveMeleeAbilities(ability, abilityObjDisabledCountToRemove);
}

void Tarq_IEntityBase::InterruptAbilityActivation() {
  if (_entityTarq) _entityTarq->InterruptAbilityActivation(false);
}

bool Tarq_IEntityBase::AbilityActivationCurrentlyInterrupted() {
  return _entityTarq && _entityTarq->AbilityActivationCurrentlyInterrupted();
}

// Goes to the state component, so it also works for an entity that has no controller.
void Tarq_IEntityBase::HitStopMovement() {
  if (_entitySM) _entitySM->HitStopMovement();
}

void Tarq_IEntityBase::HitInterruptAbilityActivation() {
  if (_entityTarq) _entityTarq->ActivateHitInterruptsAbilityActivation();
}

// Passes no duration, which leaves the length to the controller; the overload below lets the
// caller give one.
void Tarq_IEntityBase::HitRestrictAbilityActivation() {
  if (_entityTarq) _entityTarq->ActivateHitRestrictsAbilityActivation();
}

void Tarq_IEntityBase::HitRestrictAbilityActivation(float duration) {
  if (_entityTarq) _entityTarq->ActivateHitRestrictsAbilityActivation(duration);
}

// A flag, not a count: after two calls with true, a single false lifts the restriction.
void Tarq_IEntityBase::ToggledAbilityRestrictsAbilityActivation(bool enabled) {
  if (_entityTarq) _entityTarq->toggledAbilityRestrictsAbilityActivation = enabled;
}

void Tarq_IEntityBase::SetCurrentComboKey(KeyCode key) {
  if (_entityTarq) _entityTarq->currentComboKey = key;
}

void Tarq_IEntityBase::SetCurrentComboButton(const std::string& button) {
  if (_entityTarq) _entityTarq->currentComboButton = button;
}

// Returns before the setup is known to have finished, so a caller must not rely on the new weapon
// being in place on the next line.
void Tarq_IEntityBase::SetupWeaponsAndScrollAbilities(int equipWeaponID, bool quickToggle) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->SetupWeaponsAndScrollAbilities(equipWeaponID, quickToggle));
}

void Tarq_IEntityBase::SetupScrollAbilities() {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->SetupScrollAbilities());
}

bool Tarq_IEntityBase::CurrentScrollAbilityActivationButtonPressed(bool onPress) {
  return _entityTarq && _entityTarq->CurrentScrollAbilityButtonPressed(onPress);
}

bool Tarq_IEntityBase::IsActivatingAbility(const AbilityPtr& ability) const {
  return _entityTarq && _entityTarq->IsActivatingAbility(ability);
}

}  // namespace tarq
