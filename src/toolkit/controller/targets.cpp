// Setting, keeping and dropping the hard, soft and world targets.

#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

bool MayDeselect(Tarq_Controller& controller, bool bypassRestrictions) {
  return bypassRestrictions || (!controller.disableDeselect && !controller.IsActivatingAbility());
}

bool IsLost(const Tarq_Controller& controller, const ObjectHandle& target) {
  return !target->activeInHierarchy() || !controller.InRange(target, controller.targetSelectRange) || IsDead(target);
}

// A handle to a destroyed target already reads as absent, but its marks, the events and the soft target's displays
// still wait for the let-go. Nothing can keep a target that no longer exists, so no restriction holds it.
void LetGoOfDestroyedTargets(Tarq_Controller& controller) {
  if (controller.targetObject.lost()) controller.RemoveTarget(true);
  if (controller.softTarget.lost()) controller.RemoveSoftTarget(true);
}

void LetGoOfTarget(Tarq_Controller& controller) {
  controller.ShowTargetIndicator(false, nullptr);
  if (!controller.targetObject) return;
  Tarq_Utilities::GetStaticTarqEntity(controller.targetObject)->RemoveObjectFromTargeterTracker(controller.meTransform);
}

/// A listener may set or let go of a target in turn, and the listeners after it hear of that first: they are told
/// again of the target that the fighter holds in the end. So with the soft target.
void RaiseTargetSet(Tarq_Controller& controller, const ObjectHandle& target) {
  controller.meEntity->RaiseTargetSetEvent(target);
  if (controller.targetObject != target) controller.meEntity->RaiseTargetSetEvent(controller.targetObject);
}

void RaiseSoftTargetSet(Tarq_Controller& controller, const ObjectHandle& target) {
  controller.meEntity->RaiseSoftTargetSetEvent(target);
  if (controller.softTarget != target) controller.meEntity->RaiseSoftTargetSetEvent(controller.softTarget);
}

void SetSoftTarget(Tarq_Controller& controller, const ObjectHandle& target) {
  controller.ShowSoftTargetIndicator(false, nullptr);
  controller.softTarget = target;
  controller.ShowSoftTargetIndicator(true, target);
  if (controller.softTargetSetRaiseEvent) RaiseSoftTargetSet(controller, target);
  if (!target) return;
  LogToBoth(controller.meEntity, LoggingType::SoftTargetSelection, "Selecting {} please press {} to confirm Target",
            target->name(), INPUT_BINDING(controller, softTargetConfirm).Label());
}

void BackOffFromCrowdedTarget(Tarq_Controller& controller, const ObjectHandle& target) {
  const std::string message =
      "Unable to target: " + target->name() + " as the entity already has the limited amount of targeters";
  if (target == controller.targetObject) controller.RemoveTarget(false);
  if (Tarq_Utilities::GetStaticTarqEntity(target)->transform() == controller.currentNavAIDestination) {
    controller.navAIPushedOutByDestination = true;
  }
  controller.AINavigationMoveAwayFromDestination(true);
  controller.meEntity->AddToAbilityLog(message);
  controller.AddToDiagnosticLog(message);
}

bool SetHardTarget(Tarq_Controller& controller, const ObjectHandle& target, Tarq_IEntity& targetEntity,
                   bool bypassTargeterLimits) {
  if (!bypassTargeterLimits && !targetEntity.CanBeTargetedByObject(controller.meTransform)) {
    // Scenery refuses everybody, which is no news.
    if (targetEntity.HasTarqStateManager()) BackOffFromCrowdedTarget(controller, target);
    return false;
  }
  controller.AINavigationSetStoppingDistance(true);
  if (controller.softTarget) {
    // A listener of the soft target let go may take the fighter out of play, which lets go of its targets.
    const bool wasLive = controller.live();
    controller.RemoveSoftTarget(false);
    if (wasLive && !controller.live()) return false;
  }
  LetGoOfTarget(controller);

  controller.targetObject = target;
  if (!bypassTargeterLimits) targetEntity.AddObjectToTargeterTracker(controller.meTransform);
  controller.ShowTargetIndicator(true, target);
  if (controller.targetSelectRaiseEvent) RaiseTargetSet(controller, target);
  if (target) LogToBoth(controller.meEntity, LoggingType::TargetSelection, "Selected Target: {}", target->name());
  controller.waitingOnNewTarget = false;
  return true;
}

}  // namespace

void Tarq_Controller::SetNewTarget(ObjectHandle target) {
  if (IsActive(target)) SetTarget(target, false, true, false);
}

bool Tarq_Controller::SetTarget(ObjectHandle target, bool softTargetEnabled, bool ignoreRange,
                                bool bypassTargeterLimits) {
  if (!target) return false;
  const EntityPtr targetEntity = Tarq_Utilities::GetStaticTarqEntity(target);
  if (IsDead(*targetEntity) || IsNamedAsCarried(*target)) return false;
  if (!ignoreRange && !InRange(target, targetSelectRange)) return false;

  const bool soft = softTargetEnabled || softTargetOverride;
  if (!soft) return SetHardTarget(*this, target, *targetEntity, bypassTargeterLimits);
  SetSoftTarget(*this, target);
  return true;
}

void Tarq_Controller::RemoveTarget(bool bypassRestrictions) {
  if (!MayDeselect(*this, bypassRestrictions)) return;
  LetGoOfTarget(*this);
  targetObject = nullptr;
  if (targetSelectRaiseEvent) RaiseTargetSet(*this, nullptr);
}

void Tarq_Controller::RemoveSoftTarget(bool bypassRestrictions) {
  if (!MayDeselect(*this, bypassRestrictions)) return;
  ShowSoftTargetIndicator(false, nullptr);
  softTarget = nullptr;
  if (softTargetSetRaiseEvent) RaiseSoftTargetSet(*this, nullptr);
}

void Tarq_Controller::SetWorldTarget(ObjectHandle target, Vector3 position) {
  worldTargetObject = std::move(target);
  worldTargetPosition = position;
  LogToBoth(meEntity, LoggingType::WorldSelection, "World Selected at: ({:.2f}, {:.2f}, {:.2f})", position.x,
            position.y, position.z);
}

void Tarq_Controller::RemoveWorldTarget(bool /*bypassRestrictions*/) {
  worldTargetObject = nullptr;
  worldTargetPosition = Vector3::Zero();
}

bool Tarq_Controller::InRange(ObjectHandle target, float rangeMax) const {
  return target && Distance(meTransform->position(), target->position()) <= rangeMax;
}

bool Tarq_Controller::FacingTargetCheck(ObjectHandle target) const {
  return target && IsAhead(target->position() - meTransform->position(), object().forward());
}

void Tarq_Controller::TargetDeselectHandler() {
  if (targetObject && IsLost(*this, targetObject)) RemoveTarget(false);
}

void Tarq_Controller::SoftTargetHandler() {
  // Here rather than with the deselection, which runs only for those who select: a destroyed target is let go of by
  // every controller.
  LetGoOfDestroyedTargets(*this);
  const auto confirmPressed = [this] {
    return ButtonPressed(ControllerButtonPressState::ConfirmSoftTarget, ControllerButtonPressType::Press);
  };
  if (!enableAI && targetObject && !waitingOnNewTarget && confirmPressed()) {
    RemoveTarget(false);
    return;
  }
  if (softTarget && IsLost(*this, softTarget)) RemoveSoftTarget(false);
  if (!softTarget || !CanActivateAbilitiesFromTriggers() || !confirmPressed()) return;
  softTargetOverride = false;
  SetTarget(softTarget, false, false, false);
}

}  // namespace tarq
