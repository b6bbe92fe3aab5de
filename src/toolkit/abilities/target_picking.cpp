/*
 * Holds an activation until its targets are set and pass the range and facing checks, or until it
 * is cut short. EstablishTargets loops: it asks for a pick where one is needed, runs the checks,
 * and on failure either interrupts or tries again. WaitForNewOriginatorTarget runs one Pick after
 * another for the kinds that travel and start call for. These are coroutines that give up control
 * while they wait, so the activation may have ended by the time they resume.
 */
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity_log.h"

namespace tarq {

namespace {

constexpr float kPause = 0.1F;  // seconds before each try, so that the click that activated does not also pick

void ShowCursor(Tarq_Ability& ability, const EntityPtr& originator, TargetType kind, bool shown) {
  if (kind == TargetType::Mouse) ability.ToggleAbilityMouseTargetIndicator(shown, originator);
  if (kind == TargetType::World) ability.ToggleAbilityWorldTargetIndicator(shown, originator);
}

void Prompt(const Tarq_Ability& ability, const EntityPtr& originator, TargetType kind) {
  constexpr LoggingType kPrompt = LoggingType::AbilityActivation;
  switch (kind) {
    case TargetType::Target: LogOnScreen(originator, kPrompt, "Select a target to cast {} on ", ability.name); break;
    case TargetType::Mouse:
      LogOnScreen(originator, kPrompt, "Select a mouse position to activate towards {}", ability.name);
      break;
    case TargetType::World:
      LogOnScreen(originator, kPrompt, "Select a world position to activate on {}", ability.name);
      break;
  }
}

/// A point comes only from a click through the fighter's own camera, which computer control never makes. A target
/// may also come from automatic targeting or from a script, so that wait is always worth keeping.
bool PickCanCome(const EntityPtr& originator, TargetType kind) {
  if (kind == TargetType::Target) return true;
  return originator->CanActivateAbilitiesFromTriggers() && originator->Camera();
}

// The handles are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first wait.
Routine Pick(AbilityPtr ability, EntityPtr originator, TargetType kind) {
  if (ability->IsCutShort(originator)) co_return;
  Prompt(*ability, originator, kind);
  if (kind != TargetType::Target || ability->abilityBeforeTarget) originator->SelectNewTarget(kind, false);
  // Told once the wait is set up: a listener may answer it at once, which the request would forget otherwise.
  ability->RaiseOriginatorsAbilityBeforeTargetEvent(originator, true);

  const bool showsRange = kind != TargetType::Mouse;
  if (showsRange) ability->ToggleAbilityRangeIndicator(true, originator);
  while (!originator->NewTargetSelected(kind) && !ability->IsCutShort(originator)) {
    if (!PickCanCome(originator, kind)) {
      ability->InterruptAbilityActivation(originator, false);
      LogToBoth(originator, LoggingType::AbilityInterruption,
                "Nothing can pick a position for {}, it will not activate", ability->name);
      // Leaves the loop instead of returning, so that the indicators below are still hidden.
      break;
    }
    ShowCursor(*ability, originator, kind, true);
    co_await WaitNextFrame();
  }
  ShowCursor(*ability, originator, kind, false);
  if (showsRange) ability->ToggleAbilityRangeIndicator(false, originator);
}

}  // namespace

Routine Tarq_Ability::EstablishTargets(EntityPtr originator, bool interruptCastOnIncorrectTarget, bool validateTarget) {
  while (!IsCutShort(originator)) {
    // An ability that does not pick first asks for a pick only if validateTarget is set and the
    // targets at hand will not do.
    const bool picks = abilityBeforeTarget || (validateTarget && !SetAbilityTargets(originator));
    if (picks) {
      auto picking = WaitForNewOriginatorTarget(originator);
      co_await picking;
      if (IsCutShort(originator)) co_return;
    }
    // SetAbilityTargets has to come first: the range and facing checks read the target and world
    // position that it stores.
    if (SetAbilityTargets(originator) && OriginatorInRangeOfTarget(originator) && OriginatorFacingTarget(originator)) {
      co_return;
    }
    // A failed check ends the activation if the caller wants that, except for an ability that
    // picks first and is set to loop until a target is found.
    if (interruptCastOnIncorrectTarget && !(abilityBeforeTarget && loopTillTargetFound)) {
      InterruptAbilityActivation(originator, false);
      co_return;
    }
    // A pass with a pick has already waited inside it. Without this pause, a pass with no pick
    // would repeat at once and never give up control.
    if (!picks) co_await WaitSeconds(kPause);
  }
}

Routine Tarq_Ability::WaitForNewOriginatorTarget(EntityPtr originator) {
  co_await WaitSeconds(kPause);
  const TravelType travel = activeTravelType();
  if (travel == TravelType::SelectedTarget || startingPosition == StartingPosition::Target) {
    auto picking = Pick(shared_from_this(), originator, TargetType::Target);
    co_await picking;
  }
  if (travel == TravelType::MouseTarget || travel == TravelType::Mouse2D) {
    auto picking = Pick(shared_from_this(), originator, TargetType::Mouse);
    co_await picking;
  }
  // The tests are not exclusive: an ability that starts on the target and travels to a world point
  // asks for the target first, then for the point.
  if (travel == TravelType::ToWorld || startingPosition == StartingPosition::OnWorld) {
    auto picking = Pick(shared_from_this(), originator, TargetType::World);
    co_await picking;
  }
  // Also reached when a pick was cut short, since Pick then merely returns, so listeners that were
  // told of the wait hear of its end.
  RaiseOriginatorsAbilityBeforeTargetEvent(originator, false);
}

}  // namespace tarq
