// The facade: what the entity is doing and what it owns.

#include "engine/physics/physics_body.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

// Passes questions about the entity on to its controller, _entityTarq, or its state manager,
// _entitySM, and writes a few flags back to them. Either component may be absent: a question then
// gets an empty, null, false or zero answer, and a write is dropped without notice. The presence
// of the component is what counts here, not whether it is enabled. These empty lists stand at
// namespace scope because four accessors return a reference, and one to a local list would dangle
// once the call ended.
const WeaponList kNoWeapons;
const AbilityGroupList kNoGroups;
const AbilityList kNoAbilities;
const KeyList kNoKeys;

}  // namespace

// Joins the rows of both components into a new list, the controller's first, then the state
// manager's. Each side counts only while its own enableTagConversions is on: with 2 rows on the
// controller and 3 on the state manager the result has 5, or just the last 3 when the controller's
// switch is off. Changing the result leaves the components' rows as they are.
std::vector<TagConverter> Tarq_IEntityBase::TagConversions() const {
  std::vector<TagConverter> conversions;
  if (_entityTarq && _entityTarq->enableTagConversions) conversions = _entityTarq->tagConversions;
  if (_entitySM && _entitySM->enableTagConversions) {
    conversions.insert(conversions.end(), _entitySM->tagConversions.begin(), _entitySM->tagConversions.end());
  }
  return conversions;
}

// _entity does not keep the entity alive, so it is locked for the length of the call; once the
// entity is gone, the check is given a null pointer.
bool Tarq_IEntityBase::isInTheAir() const { return !Tarq_Utilities::EntityIsGrounded(_entity.lock()); }

bool Tarq_IEntityBase::inIdleMode() const { return _entityTarq && _entityTarq->inIdleMode; }

// A movement controller, when there is one, has the last word: its "no" is not checked against the
// input. Without one, any deflection of either axis counts as moving, however small and in either
// direction, so -0.01 on "Horizontal" is enough.
bool Tarq_IEntityBase::isMoving() const {
  if (_tarqMovementController) return _tarqMovementController->IsMoving();
  return _entityInputManager.GetXAxis("Horizontal") != 0 || _entityInputManager.GetYAxis("Vertical") != 0;
}

TargetSelectType Tarq_IEntityBase::targetSelectType() const {
  return _entityTarq ? _entityTarq->targetSelectType : TargetSelectType::None;
}

// Null means both that nothing is targeted and that there is no controller. The teleports to a
// target ask here first and turn to softTarget only when this is null and their caller allows it.
ObjectHandle Tarq_IEntityBase::target() const { return _entityTarq ? _entityTarq->GetCurrentTarget() : nullptr; }

ObjectHandle Tarq_IEntityBase::softTarget() const {
  return _entityTarq ? _entityTarq->GetCurrentSoftTarget() : nullptr;
}

ObjectHandle Tarq_IEntityBase::worldTargetObj() const { return _entityTarq ? _entityTarq->worldTargetObject : nullptr; }

Vector3 Tarq_IEntityBase::worldTargetPos() const { return _entityTarq ? _entityTarq->worldTargetPosition : Vector3(); }

const WeaponList& Tarq_IEntityBase::AllWeapons() const {
  return _entityTarq ? _entityTarq->CurrentWeapons() : kNoWeapons;
}

const AbilityGroupList& Tarq_IEntityBase::AllAbilityGroups() const {
  return _entityTarq ? _entityTarq->AbilityGroups : kNoGroups;
}

const AbilityList& Tarq_IEntityBase::CurrentAbilities() const {
  return _entityTarq ? _entityTarq->CurrentAbilities() : kNoAbilities;
}

WeaponPtr Tarq_IEntityBase::currentEquippedWeapon() const {
  return _entityTarq ? _entityTarq->CurrentEquippedWeapon() : nullptr;
}

// Returned by value, as are the animators below, so the empty answer can be made on the spot and
// needs no shared list.
RunnerList Tarq_IEntityBase::GetCurrentEquippedWeaponAnimationRunners() const {
  return _entityTarq ? _entityTarq->GetCurrentEquippedWeaponAnimationRunners() : RunnerList();
}

AnimatorList Tarq_IEntityBase::GetCurrentEquippedWeaponAnimators() const {
  return _entityTarq ? _entityTarq->GetCurrentEquippedWeaponAnimators() : AnimatorList();
}

// The reference leads into the controller's own history, so it shows later changes and must not
// outlive the controller; a caller that needs a snapshot has to copy it.
const KeyList& Tarq_IEntityBase::GetRecordedKeyInputHistory() const {
  return _entityTarq ? _entityTarq->recordedKeyInputHistory : kNoKeys;
}

bool Tarq_IEntityBase::keyHistorySpent() const { return _entityTarq && _entityTarq->keyHistorySpent; }

// Only raises the mark: the recorded keys stay in the list, so a reader has to ask keyHistorySpent
// as well.
void Tarq_IEntityBase::SpendKeyHistory() {
  if (_entityTarq) _entityTarq->keyHistorySpent = true;
}

AbilityPtr Tarq_IEntityBase::currentScrollAbility() const {
  return _entityTarq ? _entityTarq->CurrentScrollAbility() : nullptr;
}

bool Tarq_IEntityBase::activatingAbility() const { return _entityTarq && _entityTarq->IsActivatingAbility(); }

AbilityList Tarq_IEntityBase::activatingAbilities() const {
  return _entityTarq ? _entityTarq->GetActivatingAbilities() : AbilityList();
}

// 0 is also the answer without a controller, so it does not prove that an ability was activated at
// that time.
float Tarq_IEntityBase::timeOfLastAbilityActivation() const {
  return _entityTarq ? _entityTarq->timeOfLastAbilityActivation : 0.0F;
}

// Without a controller this says no, and abilityActivationHitRestricted below says no too. The two
// ask in opposite senses, so an unrestricted entity is not thereby a permitted one.
bool Tarq_IEntityBase::abilityActivationPermitted() const {
  return _entityTarq && _entityTarq->AbilityActivationPermitted();
}

bool Tarq_IEntityBase::ignoringAbilityCollision() const { return _entitySM && _entitySM->ignoreAbilityCollision; }

bool Tarq_IEntityBase::abilityActivationHitRestricted() const {
  return _entityTarq && _entityTarq->hitRestrictsAbilityActivation;
}

KeyCode Tarq_IEntityBase::currentComboKey() const { return _entityTarq ? _entityTarq->currentComboKey : KeyCode::None; }

std::string Tarq_IEntityBase::currentComboButton() const {
  return _entityTarq ? _entityTarq->currentComboButton : std::string();
}

// The pushes and Lift ask this before they move the entity; Pull, the gravitations and the
// teleports do not. An entity without a state manager cannot block, so it is pushed.
bool Tarq_IEntityBase::blockPushEffects() const { return _entitySM && _entitySM->blockPushEffects; }

void Tarq_IEntityBase::SetBlockPushEffects(bool blocked) {
  if (_entitySM) _entitySM->blockPushEffects = blocked;
}

bool Tarq_IEntityBase::blockSurroundingObjectStatus() const {
  return _entitySM && _entitySM->blockSurroundingObjectStatus;
}

void Tarq_IEntityBase::SetBlockSurroundingObjectStatus(bool blocked) {
  if (_entitySM) _entitySM->blockSurroundingObjectStatus = blocked;
}

// While this is set, the entity counts as carried and Shove refuses to move it, which stops
// pushes, lifts and pulls alike. It has to be set back to null before they work again.
ObjectHandle Tarq_IEntityBase::surroundingObjectLinkedProjectile() const {
  return _entitySM ? _entitySM->surroundingObjectLinkedProjectile : nullptr;
}

void Tarq_IEntityBase::SetSurroundingObjectLinkedProjectile(ObjectHandle projectile) {
  if (_entitySM) _entitySM->surroundingObjectLinkedProjectile = projectile;
}

bool Tarq_IEntityBase::surroundingObjectLinkIsKinematic() const {
  return _entitySM && _entitySM->surroundingObjectLinkIsKinematic;
}

void Tarq_IEntityBase::SetSurroundingObjectLinkIsKinematic(bool isKinematic) {
  if (_entitySM) _entitySM->surroundingObjectLinkIsKinematic = isKinematic;
}

BodyInterpolation Tarq_IEntityBase::surroundingObjectLinkInterpolateState() const {
  return _entitySM ? _entitySM->surroundingObjectLinkInterpolateState : BodyInterpolation::None;
}

void Tarq_IEntityBase::SetSurroundingObjectLinkInterpolateState(BodyInterpolation interpolation) {
  if (_entitySM) _entitySM->surroundingObjectLinkInterpolateState = interpolation;
}

bool Tarq_IEntityBase::surroundingObjectLinkIsTrigger() const {
  return _entitySM && _entitySM->surroundingObjectLinkIsTrigger;
}

void Tarq_IEntityBase::SetSurroundingObjectLinkIsTrigger(bool isTrigger) {
  if (_entitySM) _entitySM->surroundingObjectLinkIsTrigger = isTrigger;
}

}  // namespace tarq
