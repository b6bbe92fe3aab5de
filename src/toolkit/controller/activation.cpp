/*
 * Decides when the controller's abilities may start and records when one did. The watcher offers
 * each current ability in list order to ActivateAbility, whose success stamps the time that the
 * activation interval is measured from. The permission check combines that interval with
 * activations under way, the on/off switch and idle mode. Timed bans and hit restrictions each end
 * through a named delayed call, which is cancelled before a new one is set.
 */
#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/controller/timed_calls.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

void Tarq_Controller::AbilityWatcher() {
  if (inIdleMode) {
    if (!deactiveIdleModeOnAbilityInput) return;
    if (CanActivateAbilitiesFromTriggers() && CurrentScrollAbilityButtonPressed(true)) {
      StartRoutine(SwitchIdleMode(true));
    }
  }
  // By index: even a refusal runs code that may change the list. A press that switched a toggle off is spent, as one
  // that activates is, and fires nothing further down the list.
  for (std::size_t i = 0; i < CurrentAbilities().size(); ++i) {
    // A copy of the pointer, not a reference into the list, which a change to the list during the
    // call could leave dangling.
    const AbilityPtr ability = _currentAbilities[i];
    if (ActivateAbility(ability, false, false, false, false) || ability->toggleOffSpentPress) return;
  }
}

bool Tarq_Controller::ActivateAbility(AbilityPtr ability, bool ignoreTriggerCheck, bool ignoreActivationPermittedCheck,
                                      bool ignoreComboCheck, bool ignoreHoldPreparation) {
  if (!ability || !meEntity) return false;
  if (!ability->Activate(meEntity, ignoreTriggerCheck, ignoreActivationPermittedCheck, ignoreComboCheck,
                         ignoreHoldPreparation)) {
    return false;
  }
  // Reached only on success, so a refused ability neither touches idle mode nor restarts the
  // interval.
  if (inIdleMode) StartRoutine(SwitchIdleMode(true));
  timeOfLastAbilityActivation = Time::now();
  return true;
}

void Tarq_Controller::EnableAbilitiesAfterEvent(int abilityID, AbilityEvent abilityEvent) {
  // Gathered into a list of its own before any is enabled, so the loop below doesn't walk the
  // controller's list. Any event other than Activation is matched against the collision IDs.
  const AbilityList waiting = FindAll(CurrentAbilities(), [&](const AbilityPtr& ability) {
    const IdList& awaited = abilityEvent == AbilityEvent::Activation ? ability->enableAfterAbilityIDsActivated
                                                                     : ability->enableAfterAbilityIDsCollide;
    return ability->enableAfterEvent && ListHas(awaited, abilityID);
  });
  // On the host, as an ability's own enable is, so that the disable at the end of its enableDuration still comes after
  // the controller is switched off or its fighter respawned. A fighter that has left play takes up nothing.
  if (!object().activeInHierarchy()) return;
  for (const AbilityPtr& ability : waiting) {
    Tarq_Utilities::RunOnHost(ability->Enable(0, meEntity));
    LogDiagnostic(meEntity, "{} enabled due to after event ability: {}", ability->name, engine::EnumName(abilityEvent));
  }
}

// Asking has side effects: the first call drops melee entries whose objects have all ended, and
// the second may clear the temporary interval adjustment. While an ability is activating the
// second is not reached, so the adjustment is kept.
bool Tarq_Controller::AbilityActivationPermitted() {
  if (IsActivatingAbility() || AbilitiesBlockedByActivationInterval()) return false;
  if (!canActivateAbilities || toggledAbilityRestrictsAbilityActivation) return false;
  return !inIdleMode || deactiveIdleModeOnAbilityInput;
}

// A last activation time of 0 means that none has been noted, so nothing blocks. The temporary
// adjustment lasts until the first check that finds the interval over: with an interval of 1.5 and
// an adjustment of 0.5, checks are blocked for 2 seconds after an activation, and the next one
// clears the 0.5.
bool Tarq_Controller::AbilitiesBlockedByActivationInterval() {
  const float interval = abilityActivationInterval + tempAbilityActivationIntervalAdjustment;
  if (timeOfLastAbilityActivation != 0 && Time::now() - timeOfLastAbilityActivation < interval) return true;
  tempAbilityActivationIntervalAdjustment = 0;
  return false;
}

// Replaces an earlier adjustment rather than adding to it.
void Tarq_Controller::TemporarilyAdjustAbilityActivationInterval(float intervalAdjustment) {
  tempAbilityActivationIntervalAdjustment = intervalAdjustment;
}

void Tarq_Controller::EnableAbilityActivation() {
  CancelCalls(kEnableActivationCall);
  canActivateAbilities = true;
}

void Tarq_Controller::DisableAbilityActivation() {
  // Without this, the end of an earlier timed ban would lift this one, which has no end of its
  // own.
  CancelCalls(kEnableActivationCall);
  canActivateAbilities = false;
}

void Tarq_Controller::TemporarilyDisableAbilityActivation(float duration) {
  // Activation that is already off stays as it is, so a timed ban can't put an end to an
  // open-ended one, nor does it prolong a timed one.
  if (!canActivateAbilities) return;
  // Must come before the delayed call is set, as it cancels any call of that name.
  DisableAbilityActivation();
  CallAfter(kEnableActivationCall, duration, [this] { EnableAbilityActivation(); });
}

void Tarq_Controller::ActivateHitRestrictsAbilityActivation() {
  ActivateHitRestrictsAbilityActivation(hitsPreventCastingDuration);
}

void Tarq_Controller::ActivateHitRestrictsAbilityActivation(float duration) {
  if (!hitsPreventCasting) return;
  hitRestrictsAbilityActivation = true;
  if (WantsDiagnostics()) {
    AddToDiagnosticLog("Hit has prevented casting for a duration " + name() +
                       " will not be able to attack (unless special conditions)");
  }
  // A further hit restarts the countdown instead of leaving the older call to end the restriction
  // early. The setting is the least duration: with 2 set, a hit of 0.5 restricts for 2 seconds and
  // a hit of 3 for 3.
  CancelCalls(kEndHitRestrictionCall);
  CallAfter(kEndHitRestrictionCall, std::max(hitsPreventCastingDuration, duration),
            [this] { DisableHitRestrictsAbilityActivation(); });
}

void Tarq_Controller::DisableHitRestrictsAbilityActivation() {
  // Matters when the restriction is ended ahead of time: the pending call would otherwise still
  // fire and could cut short a later restriction.
  CancelCalls(kEndHitRestrictionCall);
  hitRestrictsAbilityActivation = false;
  if (WantsDiagnostics()) AddToDiagnosticLog("Hit preventing casting has now been turned off for: " + name());
}

}  // namespace tarq
