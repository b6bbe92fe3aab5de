/*
 * Answers whether an ability has been triggered, and passes key changes on to linked abilities.
 * Key settings become an InputBinding in BindingOf, which is then asked about the originator's
 * input manager; combinations are compared with the recorded key history instead. A scripted
 * request goes through the autoCast flag, which AutoCast sets and which the trigger queries,
 * including the one that switches a toggle off, clear as they read it. One request thus counts
 * once, for whichever query comes first.
 */
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/guard.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"

namespace tarq {

namespace {

InputBinding BindingOf(const Tarq_Ability& ability, AbilityButtonPressState state) {
  switch (state) {
    case AbilityButtonPressState::AbilityTrigger: return {ability.keyInputType, ability.keyButton, ability.key};
    case AbilityButtonPressState::AdditionalAbilityTrigger:
      return {ability.additionalKeyInputType, ability.additionalKeyButton, ability.additionalKey};
    case AbilityButtonPressState::ColliderDelayTrigger: return INPUT_BINDING(ability, colliderDelay);
    case AbilityButtonPressState::WaitBeforeInitiating: return INPUT_BINDING(ability, waitBeforeInitiating);
    case AbilityButtonPressState::ScrollQuickKey: return INPUT_BINDING(ability, scrollQuick);
    case AbilityButtonPressState::CollisionEnabledAfterTrigger:
      return {ability.enableCollisionAfterKeyInputType, ability.enableCollisionAfterKeyButton,
              ability.enableCollisionAfterKey};
  }
  return {};
}

bool InputGiven(const Tarq_Ability& ability, const Tarq_InputManager& input) {
  // The two additional settings are demands that must each be met if set, while for the main key
  // below either one is enough. With neither main setting on, no key triggers the ability.
  if (ability.requireAdditionalKeyInput) {
    const InputBinding additional = BindingOf(ability, AbilityButtonPressState::AdditionalAbilityTrigger);
    if (ability.additionalOnKeyPress && !additional.WentDown(input)) return false;
    if (ability.additionalOnKeyDown && !additional.IsHeld(input)) return false;
  }
  const InputBinding main = BindingOf(ability, AbilityButtonPressState::AbilityTrigger);
  return (ability.onKeyPress && main.WentDown(input)) || (ability.onKeyDown && main.IsHeld(input));
}

bool CombinationEntered(const Tarq_Ability& ability, const EntityPtr& originator) {
  // An empty combination would equal an empty history and fire without a key, so it is ruled out
  // first. The lists must match as a whole; a partial match does not count.
  return !ability.keyInputCombo.empty() && !originator->keyHistorySpent() &&
         ability.keyInputCombo == originator->GetRecordedKeyInputHistory();
}

/// The abilities that have passed on the trigger that is being copied along links, which may form circles.
struct TriggerCopy {
  std::vector<const Tarq_Ability*> passedOn;
};

}  // namespace

bool Tarq_Ability::ButtonPressed(const EntityPtr& originator, AbilityButtonPressState state,
                                 AbillityButtonPressType pressType) const {
  const InputBinding binding = BindingOf(*this, state);
  const Tarq_InputManager& input = originator->inputManager();
  return pressType == AbillityButtonPressType::Press ? binding.WentDown(input) : binding.IsHeld(input);
}

bool Tarq_Ability::EnableCollisionTriggerPressed(const EntityPtr& originator) const {
  // A fighter that may not read triggers has no key to give, so its collisions count without one.
  return !originator->CanActivateAbilitiesFromTriggers() ||
         ButtonPressed(originator, AbilityButtonPressState::CollisionEnabledAfterTrigger,
                       AbillityButtonPressType::Press);
}

bool Tarq_Ability::Triggered(const EntityPtr& originator) {
  // Read before the other conditions, so a scripted request also works for scroll abilities, for
  // fighters that may not read triggers, and whatever the movement rule says.
  if (std::exchange(autoCast, false)) return true;
  if (scrollAbility || !originator->CanActivateAbilitiesFromTriggers()) return false;
  // With TriggerOnlyIfMoving, a fighter standing still compares false with true and is refused.
  // With another value the right side is false, so a moving fighter is refused.
  if (enableMovementValidation &&
      originator->isMoving() != (movementValidation == AbilityMovementValidation::TriggerOnlyIfMoving)) {
    return false;
  }
  return triggerType == TriggerType::InputCombo ? CombinationEntered(*this, originator)
                                                : InputGiven(*this, originator->inputManager());
}

bool Tarq_Ability::ScrollAbilityTriggered(const EntityPtr& originator) {
  if (std::exchange(autoCast, false)) return true;
  if (!IsCurrentScrollAbilityFor(originator) || !originator->CanActivateAbilitiesFromTriggers()) return false;
  return (onKeyPress && originator->CurrentScrollAbilityActivationButtonPressed(true)) ||
         (onKeyDown && originator->CurrentScrollAbilityActivationButtonPressed(false));
}

bool Tarq_Ability::ActivationForced(const EntityPtr& originator) {
  if (!forceActivation || originator->IsActivatingAbility(shared_from_this())) return false;
  if (IsComboBlocked(originator, true, false)) return false;
  // Comes after both refusals, so a forced activation that cannot go ahead does not interrupt the
  // current one.
  if (forceActivationInterruptCurrentActivation) originator->InterruptAbilityActivation();
  return true;
}

void Tarq_Ability::AbilityTriggerLinkSetup(const EntityPtr& originator) {
  if (!originator || !enableAbilityTriggerLinks) return;
  auto& passedOn = World::Service<TriggerCopy>().passedOn;
  if (ListHas(passedOn, this)) return;
  // Whether the list was empty is captured before this ability is added, so only the outermost
  // call clears it, on whichever way out. If an inner call cleared it, a circle of links would no
  // longer be noticed. With A and B linked to each other, A passes to B, B back to A, and A stops
  // at the check above.
  const engine::ScopeExit finish([&passedOn, startsHere = passedOn.empty()] {
    if (startsHere) passedOn.clear();
  });
  passedOn.push_back(this);

  for (const int linkedID : triggerLinkAbilityIDs) {
    if (linkedID == abilityID) continue;
    // The kind of input goes along with the value: a linked ability is given a button name or a
    // key code, whichever this one now uses.
    if (keyInputType == InputType::Button) {
      originator->SetAbilityKey(linkedID, keyButton);
    } else {
      originator->SetAbilityKey(linkedID, key);
    }
  }
}

void Tarq_Ability::SetKey(KeyCode newKey, const EntityPtr& originator) {
  // The kind and the key are set before the links are followed, because the link setup reads both
  // from this ability.
  keyInputType = InputType::Key;
  key = newKey;
  AbilityTriggerLinkSetup(originator);
}

void Tarq_Ability::SetKey(const std::string& newKeyButton, const EntityPtr& originator) {
  keyInputType = InputType::Button;
  keyButton = newKeyButton;
  AbilityTriggerLinkSetup(originator);
}

std::string Tarq_Ability::GetKey() const {
  if (triggerType != TriggerType::InputCombo) return BindingOf(*this, AbilityButtonPressState::AbilityTrigger).Label();
  std::string text;
  // The names are joined by single spaces, with none in front of the first; an empty combination
  // gives an empty text.
  for (const KeyCode step : keyInputCombo) text.append(text.empty() ? "" : " ").append(engine::EnumName(step));
  return text;
}

const KeyList& Tarq_Ability::GetKeyInputCombo() const {
  // The method returns a reference, so the empty list has to outlive the call.
  static const KeyList kNone;
  return triggerType == TriggerType::InputCombo ? keyInputCombo : kNone;
}

void Tarq_Ability::AutoCast(const EntityPtr& originator) {
  if (!IsComboBlocked(originator, false, false)) {
    // Only notes the request; the activation follows when a trigger query next reads the flag.
    autoCast = true;
  } else if (const int nextID = originator->GetAbilityNextAvaliableComboID(abilityID, false); nextID != abilityID) {
    originator->TriggerAbility(nextID);
  }
}

}  // namespace tarq
