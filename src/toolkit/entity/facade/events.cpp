// The facade: raising the events of the controller and the state component.

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

// Passes requests to raise events on to the component that owns them: ability, target and scroll
// ability events to the controller, effect, movement and gravity events to the state component. If
// that component is absent, no event is raised. Raising only announces; the change itself has to
// be made by the caller.
void Tarq_IEntityBase::RaiseAbilityActivationEvent(const std::string& abilityName, int abilityID) {
  if (_entityTarq) _entityTarq->RaiseAbilityActivationEvent(abilityName, abilityID);
}

void Tarq_IEntityBase::RaiseAbilityActivationCompleteEvent(const std::string& abilityName, int abilityID) {
  if (_entityTarq) _entityTarq->RaiseAbilityActivationCompleteEvent(abilityName, abilityID);
}

void Tarq_IEntityBase::RaiseAbilityBeforeTargetEvent(int abilityID, bool enabled) {
  if (_entityTarq) _entityTarq->RaiseAbilityBeforeTargetEvent(abilityID, enabled);
}

void Tarq_IEntityBase::RaiseTargetSetEvent(ObjectHandle target) {
  if (_entityTarq) _entityTarq->RaiseTargetSetEvent(target);
}

void Tarq_IEntityBase::RaiseSoftTargetSetEvent(ObjectHandle softTarget) {
  if (_entityTarq) _entityTarq->RaiseSoftTargetSetEvent(softTarget);
}

// Raised on this entity's own state component, whichever of target and originator this entity is.
void Tarq_IEntityBase::RaiseEffectActivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                                  const EntityPtr& originator) {
  if (_entitySM) _entitySM->RaiseEffectActivationEvent(effect, target, originator);
}

void Tarq_IEntityBase::RaiseEffectDeactivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                                    const EntityPtr& originator) {
  if (_entitySM) _entitySM->RaiseEffectDeactivationEvent(effect, target, originator);
}

void Tarq_IEntityBase::RaiseScrollAbilitySetAndUnsetEvent(int scrollAbilityID, const std::string& scrollAbilityName,
                                                          bool set) {
  if (_entityTarq) _entityTarq->RaiseScrollAbilitySetAndUnsetEvent(scrollAbilityID, scrollAbilityName, set);
}

// ToggleMovementRaiseEvent calls this only once its request time is accepted; a direct call skips
// that test.
void Tarq_IEntityBase::RaiseEnableMovementEvent() {
  if (_entitySM) _entitySM->RaiseEnableMovementEvent();
}

void Tarq_IEntityBase::RaiseDisableMovementEvent() {
  if (_entitySM) _entitySM->RaiseDisableMovementEvent();
}

void Tarq_IEntityBase::RaiseEnableGravityEvent() {
  if (_entitySM) _entitySM->RaiseEnableGravityEvent();
}

// DefyOriginatorGravity raises this after switching gravity off, then records that the enabling
// event is owed. A direct call records nothing, so EndGravityDefiance will not answer it.
void Tarq_IEntityBase::RaiseDisableGravityEvent() {
  if (_entitySM) _entitySM->RaiseDisableGravityEvent();
}

}  // namespace tarq
