// Setting, keeping and dropping the hard, soft and world targets.

#include <fmt/core.h>

#include "toolkit/controller/controller.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

/// Hovering selects in every frame, so the text is made only when somebody reads it.
template <class MakeText>
void Report(Tarq_Controller& controller, bool onScreen, MakeText makeText) {
  if (!onScreen && !controller.WantsDiagnostics()) return;
  const std::string text = makeText();
  if (onScreen) controller.StartRoutine(controller.AddToAbilityLog(text));
  controller.AddToDiagnosticLog(text);
}

bool MayDeselect(Tarq_Controller& controller, bool bypassRestrictions) {
  return bypassRestrictions || (!controller.disableDeselect && !controller.IsActivatingAbility());
}

bool IsLost(const Tarq_Controller& controller, const ObjectHandle& target) {
  return !target->activeInHierarchy() || !controller.InRange(target, controller.targetSelectRange) || IsDead(target);
}

void LetGoOfTarget(Tarq_Controller& controller) {
  controller.ShowTargetIndicator(false, nullptr);
  if (!controller.targetObject) return;
  Tarq_Utilities::GetStaticTarqEntity(controller.targetObject)->RemoveObjectFromTargeterTracker(controller.meTransform);
}

void SetSoftTarget(Tarq_Controller& controller, const ObjectHandle& target) {
  controller.ShowSoftTargetIndicator(false, nullptr);
  controller.softTarget = target;
  controller.ShowSoftTargetIndicator(true, target);
  if (controller.softTargetSetRaiseEvent) controller.meEntity->RaiseSoftTargetSetEvent(target);
  if (!target) return;
  Report(controller, controller.logSoftTargetSelection, [&] {
    return "Selecting " + target->name() + " please press " + INPUT_BINDING(controller, softTargetConfirm).Label() +
           " to confirm Target";
  });
}

void BackOffFromCrowdedTarget(Tarq_Controller& controller, const ObjectHandle& target) {
  const std::string targetName = target->name();
  if (target == controller.targetObject) controller.RemoveTarget(false);
  controller.AINavigationMoveAwayFromDestination(true);
  Report(controller, true, [&] {
    return "Unable to target: " + targetName + " as the entity already has the limited amount of targeters";
  });
}

bool SetHardTarget(Tarq_Controller& controller, const ObjectHandle& target, Tarq_IEntity& targetEntity,
                   bool bypassTargeterLimits) {
  if (!bypassTargeterLimits && !targetEntity.CanBeTargetedByObject(controller.meTransform)) {
    // Scenery refuses everybody, which is no news.
    if (targetEntity.HasTarqStateManager()) BackOffFromCrowdedTarget(controller, target);
    return false;
  }
  controller.AINavigationSetStoppingDistance(true);
  if (controller.softTarget) controller.RemoveSoftTarget(false);
  LetGoOfTarget(controller);

  controller.targetObject = target;
  if (!bypassTargeterLimits) targetEntity.AddObjectToTargeterTracker(controller.meTransform);
  controller.ShowTargetIndicator(true, target);
  if (controller.targetSelectRaiseEvent) controller.meEntity->RaiseTargetSetEvent(target);
  if (target) Report(controller, controller.logTargetSelection, [&] { return "Selected Target: " + target->name(); });
  controller.waitingOnNewTarget = false;
  return true;
}

}  // namespace

void Tarq_Controller::SetNewTarget(ObjectHandle target) {
  if (target && target->activeInHierarchy()) SetTarget(target, false, true, false);
}

bool Tarq_Controller::SetTarget(ObjectHandle target, bool softTargetEnabled, bool ignoreRange,
                                bool bypassTargeterLimits) {
  if (!target) return false;
  const EntityPtr targetEntity = Tarq_Utilities::GetStaticTarqEntity(target);
  if (IsDead(*targetEntity) || IsCarried(*target)) return false;
  if (!ignoreRange && !InRange(target, targetSelectRange)) return false;

  if (!softTargetEnabled && !softTargetOverride)
    return SetHardTarget(*this, target, *targetEntity, bypassTargeterLimits);
  SetSoftTarget(*this, target);
  return true;
}

void Tarq_Controller::RemoveTarget(bool bypassRestrictions) {
  if (!MayDeselect(*this, bypassRestrictions)) return;
  LetGoOfTarget(*this);
  targetObject = nullptr;
  if (targetSelectRaiseEvent) meEntity->RaiseTargetSetEvent(nullptr);
}

void Tarq_Controller::RemoveSoftTarget(bool bypassRestrictions) {
  if (!MayDeselect(*this, bypassRestrictions)) return;
  ShowSoftTargetIndicator(false, nullptr);
  softTarget = nullptr;
  if (softTargetSetRaiseEvent) meEntity->RaiseSoftTargetSetEvent(nullptr);
}

void Tarq_Controller::SetWorldTarget(ObjectHandle target, Vector3 position) {
  worldTargetObject = std::move(target);
  worldTargetPosition = position;
  Report(*this, logWorldSelection, [&] {
    return "World Selected at: " + fmt::format("({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
  });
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
