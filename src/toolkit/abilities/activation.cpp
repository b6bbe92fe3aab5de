#include <algorithm>
#include <cstdint>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kNoBlockingAfterwards = 0.7F;  // seconds
constexpr float kDelayStep = 1;                // seconds between two looks for an interruption

/// Answers the activation's serial.
int BeginActivation(Tarq_Ability& ability, const EntityPtr& originator) {
  // A listener of the start may begin another activation, which counts one more.
  const int serial = ++ability.activationsBegun;
  ability.activationsUnderWay.push_back(serial);
  ability.abilityActivationTime = Time::now();
  ability.abilitySecondsPrepared = 0;
  originator->AddToActivatingAbilities(ability.shared_from_this());
  ability.abilityActivationInterrupted = false;
  ability.hitStopCurrentlyActive = false;
  ability.hitStopCurrentTotalExtendDuration = 0;
  // Told once the activation is set up: a listener may interrupt it or take the fighter out of play, which would be
  // forgotten otherwise, and the activation would go on to fire.
  if (ability.abilityActivationRaiseEvent) ability.RaiseOriginatorsAbilityActivationEvent(originator);
  return serial;
}

/// `life` is how often the fighter had come into play when the activation began, and `loads` how often a load had
/// overwritten its controller.
void EndActivation(Tarq_Ability& ability, const EntityPtr& originator, int interruptionsBefore, int serial,
                   std::uint32_t life, int loads) {
  const bool cutShort = ability.IsCutShort(originator, interruptionsBefore);
  const bool newerUnderWay = !ability.activationsUnderWay.empty() && ability.activationsUnderWay.back() > serial;
  if (cutShort && ability.IsAToggle() && !ability.toggled && !newerUnderWay) {
    // It never came to be toggled on, so no toggling off will tidy up after it. A newer activation has taken over
    // the graphics and the hold by now, and tidies up after itself.
    HandBackAll(ability, ability.initiatingObjs);
    ReleaseToggleHold(ability, originator);
  }
  // A fighter that left play and came back before the end is in a new life, which owes the old one no recovery; nor
  // does the state that a load has put back, which also keeps the abilities waiting for this one as they were saved.
  const ObjectHandle fighter = originator->gameObject();
  const bool sameState = originator->controllerRestorations() == loads;
  if (ability.tempAbilityActivationIntervalAdjustment != 0 && fighter && fighter->activations() == life && sameState) {
    originator->TemporarilyAdjustAbilityActivationInterval(
        ability.ModifyTimeByInitiatingAdjustments(originator, ability.tempAbilityActivationIntervalAdjustment));
  }
  ability.noTargetStillTravelActivated = NoTargetStillTravelPreviousType::None;
  ability.RemovePreActivatedProjectile(true, nullptr);
  ability.surroundingObjects.clear();

  if (sameState) originator->EnableOriginatorsAbilitiesAfterEvent(ability.abilityID, AbilityEvent::Activation);
  originator->RemoveFromActivatingAbilities(ability.shared_from_this());
  if (!cutShort && ability.abilityActivationCompleteRaiseEvent &&
      ability.abilityActivationCompleteEventType == AbilityActivationCompleteEventType::AbilityInitiated) {
    ability.RaiseOriginatorsAbilityActivationCompleteEvent(originator);
  }
  originator->PreventWeaponBlockingForDuration(kNoBlockingAfterwards);
}

/// The slow motion and the camera shake of initiating.
void StartGlobalImpact(const Tarq_Ability& ability, const EntityPtr& originator) {
  const TextList& tags = ability.globalImpactRequiredTag;
  if (!tags.empty() && !HasConvertedTag(originator, originator->gameObject(), tags)) return;
  if (ability.modifyGameSpeedOnInitiation) {
    Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(ability.modifyGameSpeedOnInitiationSpeedFactor,
                                                              ability.modifyGameSpeedOnInitiationDuration,
                                                              ability.modifyGameSpeedOnInitiationDelay));
  }
  if (ability.shakeCameraOnInitiation) {
    Tarq_Utilities::RunOnHost(
        originator->ShakeCamera(ability.shakeCameraOnInitiationDuration, ability.shakeCameraOnInitiationAmount,
                                ability.shakeCameraOnInitiationSpeed, ability.shakeCameraOnInitiationDelay));
  }
}

Routine WaitToFire(AbilityPtr ability, EntityPtr originator, int interruptionsBefore) {
  constexpr float kAlwaysSatOut = 0.3F;  // seconds; a shorter delay passes even after an interruption
  if (ability->intiatingProjectileDelayType == AbilityInitiationDelayType::AtAnimationPercentage) {
    auto progress =
        ability->WaitForInitiatingProgress(originator, ability->initiatingProjectileDelayAnimationPercentage);
    co_await progress;
    co_return;
  }
  float left = ability->ModifyTimeByInitiatingAdjustments(originator, ability->delayBetweenInitiatingAndProjectile);
  if (left < kAlwaysSatOut) {
    co_await WaitSeconds(left);
    co_return;
  }
  while (left > 0 && !ability->IsCutShort(originator, interruptionsBefore)) {
    const TimedWait step(std::min(left, kDelayStep));
    co_await step.wait();
    // What a frame that ended past the step took beyond it comes off the rest.
    left -= std::max(step.took(), kDelayStep);
  }
}

void Pay(Tarq_Ability& ability, const EntityPtr& originator) {
  originator->AdjustMana(-ability.manaCost);
  if (ability.statCost > 0) {
    originator->AdjustStatValue(ability.statCostName, -ability.statCost, ability.statCostIntegrationType,
                                BVStatType::Attribute);
  }
  if (!ability.UseAmmo) return;
  if (ability.useEquippedWeaponAmmo) {
    originator->AdjustEquippedWeaponAmmo(-1, false);
  } else {
    ability.AdjustAmmo(-1, originator, false);
  }
}

bool ShowsWeaponTrail(const Tarq_Ability& ability) {
  return ability.abilityType == AbilityType::Melee &&
         (ability.initiatingUseWeaponTrail ||
          std::ranges::any_of(ability.additionalStartingPositions, &AdditionalStartingPosition::useWeaponTrail));
}

}  // namespace

bool Tarq_Ability::Activate(const EntityPtr& originator, bool ignoreTriggerCheck, bool ignoreActivationPermittedCheck,
                            bool ignoreComboCheck, bool ignoreHoldPreparation) {
  const bool byInput = !ignoreTriggerCheck && !autoCast;
  if (!CanActivate(originator, ignoreTriggerCheck, ignoreActivationPermittedCheck, ignoreComboCheck)) return false;

  if (byInput && triggerType == TriggerType::InputCombo) originator->SpendKeyHistory();
  originator->StopWeaponBlocking();
  IgnoreHoldPreparation = ignoreHoldPreparation;
  Tarq_Utilities::RunOnHost(ActivateAbility(originator));
  return !abilityActivationInterrupted;
}

Routine Tarq_Ability::ActivateAbility(EntityPtr originator) {
  const int serial = BeginActivation(*this, originator);
  // Also when the routine is dropped before its end.
  const engine::ScopeExit over([this, serial] { std::erase(activationsUnderWay, serial); });
  const int interruptionsBefore = activationInterruptions;
  ActivateLinkedAbilities(originator);
  if (!originator->gameObject()) co_return;
  const std::uint32_t life = originator->gameObject()->activations();
  const int loads = originator->controllerRestorations();
  if (activeTravelType() == TravelType::Crosshair) rayCastTargetPosition = GetCrosshairRayCastPosition(originator);

  auto targeting = EstablishTargets(originator, true, false);
  co_await targeting;
  // Gathering interrupts the activation when something that it requires has gone.
  if (includeSurroundingObject && !IsCutShort(originator)) surroundingObjects = GetSurroundingObjects(originator);
  if (IsCutShort(originator) || RestrictedByHit(originator)) {
    EndInheritedAnimation(*this, originator);
    originator->ModifyAnimatorSpeed(Time::now(), 1);
    originator->RemoveFromActivatingAbilities(shared_from_this());
    co_return;
  }
  if (!persistIK) Tarq_Utilities::RunOnHost(originator->ToggleIK(abilityActivationTime, false, 0));

  auto preparing = StartPreparing(originator);
  co_await preparing;
  auto initiating = StartInitiating(originator);
  co_await initiating;
  auto firing = InitiateAbility(originator, interruptionsBefore);
  co_await firing;
  EndActivation(*this, originator, interruptionsBefore, serial, life, loads);
}

Routine Tarq_Ability::InitiateAbility(EntityPtr originator, int interruptionsBefore) {
  if (!originator->gameObject()) co_return;
  StartGlobalImpact(*this, originator);
  auto delay = WaitToFire(shared_from_this(), originator, interruptionsBefore);
  co_await delay;
  if (IsCutShort(originator, interruptionsBefore)) co_return;

  LogOnScreen(originator, LoggingType::Initiating, "initiating {}", name);
  Pay(*this, originator);
  const bool ray = abilityType == AbilityType::RayCast;
  abilityOnCooldown = true;
  if (ray || !startRecastAfterAbilityEnd) Tarq_Utilities::RunOnHost(StartCooldown(originator));
  RotateOriginatorToTarget(originator);
  SetComboLock(nullptr);
  LogOnScreen(originator, LoggingType::AbilityActivation, "Activating {}", name);
  LogDiagnostic(originator, "Activating Ability {}", name);

  if (ray) {
    InitiateRayCast(originator);
  } else {
    auto objects = InitiateProjectile(originator);
    co_await objects;
    // Without an object there is no end to start the cooldown, which would then never end.
    if (startRecastAfterAbilityEnd && objectsFired == 0 && originator->gameObject()) {
      Tarq_Utilities::RunOnHost(StartCooldown(originator));
    }
  }
}

void Tarq_Ability::ActivateLinkedAbilities(const EntityPtr& originator) {
  if (!enableAbilityActivationLinks) return;
  activatingLinks = true;
  const engine::ScopeExit leavePath([this] { activatingLinks = false; });
  for (const int linkedID : IdList(activationLinkAbilityIDs)) {
    const AbilityPtr linked = originator->FindAbility(linkedID);
    if (linkedID != abilityID && linked && !linked->activatingLinks) originator->ForceAbilityActivation(linkedID);
  }
}

void Tarq_Ability::InterruptAbilityActivation(const EntityPtr& originator, bool hitInterrupted) {
  if (abilityActivationInterrupted || (hitInterrupted && hitPreventionWontInterruptActivation)) return;
  abilityActivationInterrupted = true;
  ++activationInterruptions;
  if (!originator) return;

  if (ShowsWeaponTrail(*this)) originator->InterruptEquippedWeaponTrails();
  if (abilityActivationCompleteRaiseEvent) RaiseOriginatorsAbilityActivationCompleteEvent(originator);
  if (stopMovementOnPreparingRaiseEvent || stopMovementOnInitiateRaiseEvent) {
    Tarq_Utilities::RunOnHost(RaiseOriginatorsToggleMovementEvent(originator, true, 0));
  }
  originator->ToggleMovement(Time::now(), true, true, true);
}

bool Tarq_Ability::IsCutShort(const EntityPtr& originator) const {
  return abilityActivationInterrupted || !originator->gameObject();
}

bool Tarq_Ability::IsCutShort(const EntityPtr& originator, int interruptionsBefore) const {
  return activationInterruptions != interruptionsBefore || IsCutShort(originator);
}

void Tarq_Ability::RaiseOriginatorsAbilityActivationEvent(const EntityPtr& originator) {
  originator->RaiseAbilityActivationEvent(name, abilityID);
}

void Tarq_Ability::RaiseOriginatorsAbilityActivationCompleteEvent(const EntityPtr& originator) {
  originator->RaiseAbilityActivationCompleteEvent(name, abilityID);
}

void Tarq_Ability::RaiseOriginatorsAbilityBeforeTargetEvent(const EntityPtr& originator, bool enabled) {
  originator->RaiseAbilityBeforeTargetEvent(abilityID, enabled);
}

void Tarq_Ability::RaiseOriginatorsDefyGravityEvent(const EntityPtr& originator, bool enable) {
  if (enable) {
    originator->RaiseEnableGravityEvent();
  } else {
    originator->RaiseDisableGravityEvent();
  }
}

}  // namespace tarq
