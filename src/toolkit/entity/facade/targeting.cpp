// The facade: targets and targeters.

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// A fighter that has never come into play has no place to aim from and no marks to show: it takes no target until it
/// enters.
bool HasComeIntoPlay(const Handle<Tarq_Controller>& controller) { return controller && controller->meEntity; }

}  // namespace

// An entity without a state manager cannot be targeted by anything.
bool Tarq_IEntityBase::CanBeTargetedByObject(ObjectHandle targeter) const {
  return _entitySM && _entitySM->CanBeTargetedByObject(targeter);
}

void Tarq_IEntityBase::AddObjectAsPriorityTargeter(ObjectHandle targeter) {
  if (_entitySM) _entitySM->AddObjectAsPriorityTargeter(targeter);
}

void Tarq_IEntityBase::AddObjectToTargeterTracker(ObjectHandle targeter) {
  if (_entitySM) _entitySM->AddObjectToTargeterTracker(targeter);
}

void Tarq_IEntityBase::RemoveObjectFromTargeterTracker(ObjectHandle targeter) {
  if (_entitySM) _entitySM->RemoveObjectFromTargeterTracker(targeter);
}

// The five calls from here to RemoveSoftTarget are dropped, not queued, while the fighter is not
// in play: a target set too early has to be set again after it enters.
void Tarq_IEntityBase::SetNewTarget(ObjectHandle target) {
  if (HasComeIntoPlay(_entityTarq)) _entityTarq->SetNewTarget(target);
}

void Tarq_IEntityBase::SelectNewTarget(TargetType type, bool softTargetOverride) {
  if (HasComeIntoPlay(_entityTarq)) _entityTarq->SelectNewTarget(type, softTargetOverride);
}

// A no can mean that nothing was selected or that the controller was never asked.
bool Tarq_IEntityBase::NewTargetSelected(TargetType type) {
  return HasComeIntoPlay(_entityTarq) && _entityTarq->NewTargetSelected(type);
}

void Tarq_IEntityBase::RemoveTarget() {
  if (HasComeIntoPlay(_entityTarq)) _entityTarq->RemoveTarget(true);
}

void Tarq_IEntityBase::RemoveSoftTarget() {
  if (HasComeIntoPlay(_entityTarq)) _entityTarq->RemoveSoftTarget(true);
}

// Needs an enabled controller, but not one that has come into play, so it can work before the
// target calls do.
void Tarq_IEntityBase::ToggleCrossHairOverrideBlock(bool blocked) {
  if (HasTarqController()) _entityTarq->ToggleCrossHairOverrideBlock(blocked);
}

// The loosest test here: a controller that is disabled or not yet in play is alerted too.
void Tarq_IEntityBase::AINavigationAlert(const EntityPtr& entityToBeAwareOf) {
  if (_entityTarq) _entityTarq->AINavigationAlert(entityToBeAwareOf);
}

}  // namespace tarq
