/*
 * Turns the configured key and button bindings into yes-or-no answers for the controller, and acts
 * on two kinds of input itself: cancelling and key combinations. Queries go through ButtonPressed,
 * which looks up the binding for an action and asks the entity's input manager about it.
 * Combinations need GenerateListOfAbilityInputComboKeys to run first, since KeyInputRecorder
 * listens only to the keys it gathered from the current abilities. A controller whose AI restricts
 * triggers neither cancels by key nor records combinations.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

using Action = ControllerButtonPressState;

// Built afresh on each query, so a changed setting applies from the next one. A new action needs
// its own case here, or it falls through to the empty binding at the end.
InputBinding BindingOf(const ControllerSettings& settings, Action action) {
  switch (action) {
    case Action::TargetClick: return INPUT_BINDING(settings, clickForTarget);
    case Action::Cancel: return INPUT_BINDING(settings, inputCancel);
    case Action::IdleToggle: return INPUT_BINDING(settings, idleToggle);
    case Action::NextTarget: return INPUT_BINDING(settings, tabTargetNext);
    case Action::PreviousTarget: return INPUT_BINDING(settings, tabTargetPrev);
    case Action::ConfirmSoftTarget: return INPUT_BINDING(settings, softTargetConfirm);
    case Action::AutoTarget: return INPUT_BINDING(settings, autoTarget);
    case Action::ActivateCurrentScrollAbility: return INPUT_BINDING(settings, activateCurrentScrollAbility);
    case Action::NextScrollAbility: return INPUT_BINDING(settings, nextScroll);
    case Action::PreviousScrollAbility: return INPUT_BINDING(settings, previousScroll);
    case Action::ShowCrossHair: return INPUT_BINDING(settings, showCrossHair);
    case Action::ScrollAbilityReload: return INPUT_BINDING(settings, reloadScrollAbility);
    case Action::NextWeapon: return INPUT_BINDING(settings, nextWeapon);
    case Action::PreviousWeapon: return INPUT_BINDING(settings, previousWeapon);
    case Action::DropCurrentWeapon: return INPUT_BINDING(settings, weaponDrop);
    case Action::WeaponReload: return INPUT_BINDING(settings, reloadWeapon);
    case Action::WeaponBlock: return INPUT_BINDING(settings, weaponBlock);
    case Action::WeaponParry: return INPUT_BINDING(settings, weaponParry);
  }
  return {};
}

// The wheel stands in only for the two weapon-cycling actions: above zero is next, below zero is
// previous, and a wheel at rest is neither.
bool WheelCountsAs(Action action, const Tarq_InputManager& input) {
  if (action != Action::NextWeapon && action != Action::PreviousWeapon) return false;
  const float wheel = input.GetYAxis("Mouse ScrollWheel");
  return action == Action::NextWeapon ? wheel > 0 : wheel < 0;
}

std::string HistoryText(const KeyList& keys) {
  std::vector<std::string_view> names;
  for (const KeyCode key : keys) names.push_back(engine::EnumName(key));
  return fmt::format("Current Tracked Input History: {}", fmt::join(names, " > "));
}

}  // namespace

bool Tarq_Controller::ButtonPressed(ControllerButtonPressState state, ControllerButtonPressType pressType) {
  if (!meEntity) return false;  // not yet in play, it reads no input
  const Tarq_InputManager& input = meEntity->inputManager();
  const InputBinding binding = BindingOf(*this, state);
  if (pressType == ControllerButtonPressType::Press ? binding.WentDown(input) : binding.IsHeld(input)) return true;
  // Reached only when the binding itself did not answer. The wheel has no held state, so it counts
  // alike for both press types.
  return cycleWeaponsUsingMouseScroll && WheelCountsAs(state, input);
}

std::string Tarq_Controller::GetScrollAbilityActivationKey() const {
  return BindingOf(*this, Action::ActivateCurrentScrollAbility).Label();
}

bool Tarq_Controller::CanActivateAbilitiesFromTriggers() const { return !enableAI || !aiRestrictSystemTriggers; }

Handle<Tarq_Controller> Tarq_Controller::Of(const Tarq_IEntity& entity) {
  return Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(entity.gameObject());
}

// An entity without a controller has no AI setting to restrict it, so it counts as the player's.
bool Tarq_Controller::ActsForThePlayer(const Tarq_IEntity& entity) {
  const Handle<Tarq_Controller> controller = Of(entity);
  return !controller || controller->CanActivateAbilitiesFromTriggers();
}

bool Tarq_Controller::CancelTriggered() {
  return CanActivateAbilitiesFromTriggers() && inputCancelEnabled &&
         ButtonPressed(Action::Cancel, ControllerButtonPressType::Press);
}

void Tarq_Controller::CheckForCancelInput() {
  if (!CancelTriggered()) return;

  // Giving up the wait does not end the cancel: the same press goes on to interrupt an activation
  // or, failing that, to drop the targets.
  if (WaitingForNewTarget()) {
    waitingOnNewTarget = waitingOnNewMouseTarget = waitingOnNewWorldTarget = false;
    softTargetOverride = false;
  }
  if (IsActivatingAbility()) {
    InterruptAbilityActivation(false);
    // An interrupted activation uses up the press, so the targets stay until cancel is pressed
    // again.
    return;
  }
  RemoveWorldTarget(false);
  RemoveTarget(false);
  RemoveSoftTarget(false);
}

void Tarq_Controller::GenerateListOfAbilityInputComboKeys() {
  abilityInputComboKeys.clear();
  for (const AbilityPtr& ability : CurrentAbilities()) {
    const KeyList& combination = ability->GetKeyInputCombo();
    abilityLongestInputCombo = std::max(abilityLongestInputCombo, static_cast<int>(combination.size()));
    for (const KeyCode key : combination) {
      // Keys shared by several combinations are listed once; a duplicate would make the recorder
      // enter one press twice.
      if (!ListHas(abilityInputComboKeys, key)) abilityInputComboKeys.push_back(key);
    }
  }
}

void Tarq_Controller::KeyInputRecorder() {
  const float now = Time::now();
  if (IsActivatingAbility()) {
    // Keeps the history from ageing during an activation, so the full interval is still left once
    // it ends.
    timeOfLastKeyInputRecorded = now;
    return;
  }
  if (now - timeOfLastKeyInputRecorded >= inputComboRecycleInterval) recordedKeyInputHistory.clear();

  // The keyboard is the player's: what the player types for another fighter is no combination of this one's.
  const Tarq_InputManager& input = meEntity->inputManager();
  if (abilityInputComboKeys.empty() || !CanActivateAbilitiesFromTriggers() || !input.AnyKey()) return;
  for (const KeyCode key : abilityInputComboKeys) {
    // Keys outside every combination are skipped without breaking a sequence: with only Q and E in
    // use, Q, W, E is recorded as Q > E. Keys that go down in the same frame are entered in list
    // order.
    if (!input.GetKeyDown(key)) continue;
    // A full history starts over instead of sliding: with a longest combination of three, a fourth
    // key leaves only itself recorded.
    if (std::ssize(recordedKeyInputHistory) >= abilityLongestInputCombo) recordedKeyInputHistory.clear();
    recordedKeyInputHistory.push_back(key);
    keyHistorySpent = false;
    timeOfLastKeyInputRecorded = now;
    if (WantsDiagnostics()) AddToDiagnosticLog(HistoryText(recordedKeyInputHistory));
  }
}

}  // namespace tarq
