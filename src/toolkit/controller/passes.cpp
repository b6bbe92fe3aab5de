#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "toolkit/controller/controller.h"

namespace tarq {
namespace {

constexpr float kLongestRuleCheckPeriod = 0.2F;  // seconds

}  // namespace

void Tarq_Controller::ScheduleRepeatingCalls() {
  // A call that is already scheduled keeps its rhythm, and a period of 0 or less means never.
  const auto repeat = [this](std::string_view callName, float firstDelay, float period, auto step) {
    if (period <= 0 || IsCallPending(callName)) return;
    CallRepeatedly(callName, firstDelay, period, [this, step] {
      FindOwnPartsIfGone();
      (this->*step)();
    });
  };

  repeat("RegenMana", 1, 1, &Tarq_Controller::RegenMana);
  repeat("RegenBlockDurability", 1, 1, &Tarq_Controller::RegenBlockDurability);
  if (targetSelectType != TargetSelectType::None) {
    repeat("TargetSelectHandler", 1, targetSelectInterval, &Tarq_Controller::TargetSelectHandler);
  }
  if (autoTargetSelect) repeat("AutoTargetHandler", 2, autoTargetInterval, &Tarq_Controller::AutoTargetHandler);
  if (allowAbilitiesToRandomlySwapPositions) {
    repeat("RandomlySwapAbilityPositions", 1, abilityRandomPositionSwapInterval,
           &Tarq_Controller::RandomlySwapAbilityPositions);
  }

  // Written so that a minimum that is not a number is replaced as well: the call would refuse it as a period.
  if (!(minimumAICheckIntermission > 0)) minimumAICheckIntermission = kLongestRuleCheckPeriod;
  repeat("AutoCastHandler", 0, std::min(minimumAICheckIntermission, kLongestRuleCheckPeriod),
         &Tarq_Controller::AutoCastHandler);

  // The random starts spread a crowd's searches over many frames.
  repeat("AINavigationWanderHandler", Random::Range(0.0F, 2.0F), 1, &Tarq_Controller::AINavigationWanderHandler);
  repeat("AINavigationHandler", Random::Range(0.0F, 3.0F), 0.3F, &Tarq_Controller::AINavigationHandler);
  repeat("AINavigationNewTargetInterval", aiNavNewDestinationInterval, aiNavNewDestinationInterval,
         &Tarq_Controller::AINavigationNewTargetInterval);
}

void Tarq_Controller::OnPhysicsStep() {
  FindOwnPartsIfGone();
  AINavigationFallingHandler();
  AINavigationTurnToDestination();
}

void Tarq_Controller::OnLateFrame() {
  if (Time::timeScale() == 0) return;
  FindOwnPartsIfGone();

  UpdateManaGUI();
  KeyInputRecorder();
  CheckForIdleToggle();
  WeaponWatcher();
  WeaponBlockAndParryWatcher();
  AbilityGroupWatcher();
  AbilityWatcher();
  if (!live()) return;  // an ability can switch its own user off

  if (navAIRotateAroundDestination) AINavigationRotateAroundDestination();
  if (navAIChangeDestinationMovingAway) AINavigationMoveAwayFromDestination(false);
  if (inIdleMode) return;

  if ((crosshairEnabled && showCrossHairOnKey) || persistentCrosshairAestheticMode) CheckCrossHairOverrideKeyPress();
  TargetingPass();
  if (!live()) return;  // a listener of the targets may take the fighter out of play
  CheckForCancelInput();
  CheckScrollAbilityKeyPress();
  CheckAmmoReload();
  if (live() && autoTargetSelect && autoTargetInterval == 0) AutoTargetHandler();
}

// Each step may tell the listeners of a target set or let go, and one of them may take the fighter out of play.
void Tarq_Controller::TargetingPass() {
  const bool selects = targetSelectType != TargetSelectType::None;
  if (selects || autoTargetSelect) TargetDeselectHandler();
  if (live() && ((selects && targetSelectInterval == 0) || WaitingForNewTarget())) TargetSelectHandler();
  if (live()) SoftTargetHandler();
  if (live() && tabThroughTargets) TabTargetsHandler();
}

}  // namespace tarq
