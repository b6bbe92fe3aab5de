/*
 * Keeps one scroll ability current and runs the routines that put the last one away and take the
 * next one out. The Equip calls and the key check lead through JumpToScrollAbility or
 * CycleScrollAbility to SelectScrollAbility, which makes the choice current first, waits for the
 * old one to be put away, and then takes out whatever is current. The selection is held as an ID
 * plus a cached record, which CurrentScrollAbility reconciles with the working list. Ability
 * groups tied to an ability's ID are switched along with it. While the fighter is out of play, a
 * choice is only stored.
 */
#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"

namespace tarq {
namespace {

// Accepts null, so the result of a search can be passed in unchecked.
bool IsSelectable(const AbilityPtr& ability) { return ability && ability->IsAnEnabledScrollAbility(); }

/// A fighter out of play starts no routine: a choice made meanwhile is only noted, and the set-up on its entry takes
/// the chosen one out.
bool IsOutOfPlay(const Tarq_Controller& controller) {
  return !controller.meEntity || !controller.object().activeInHierarchy();
}

// A null or unselectable choice leaves the present selection as it was.
void NoteChoice(Tarq_Controller& controller, const AbilityPtr& chosen) {
  if (IsSelectable(chosen)) controller.SetCurrentScrollAbility(chosen);
}

void SwitchTiedGroups(Tarq_Controller& controller, const Tarq_Ability& ability, bool enabled) {
  // Both directions match against the same ID list and differ only in the flag they ask for. The
  // matches are gathered first, so switching a group cannot disturb the walk over AbilityGroups.
  const AbilityGroupList tied = FindAll(controller.AbilityGroups, [&](const AbilityGroupPtr& group) {
    const bool follows = enabled ? group->enableOnScrollAbilitiesEnabled : group->disableOnScrollAbilitiesDisabled;
    return follows && ListHas(group->enableOnScrollAbilityIDsActivated, ability.abilityID);
  });
  for (const AbilityGroupPtr& group : tied) {
    if (enabled) {
      controller.EnableAbilityGroup(group->groupID);
    } else {
      controller.DisableAbilityGroup(group->groupID);
    }
  }
}

}  // namespace

AbilityPtr Tarq_Controller::CurrentScrollAbility() {
  AbilityPtr& cached = _currentScrollAbility;
  // An ID below 0 with nothing cached means that nothing is selected.
  if (!cached && currentScrollAbilityID < 0) return nullptr;
  const bool matches = cached && cached->abilityID == currentScrollAbilityID;
  if (matches && ListHas(CurrentAbilities(), cached)) return cached;

  // A record that was replaced gives way to its replacement; one that was deleted stays current. One that was deleted
  // and then given way is never put away, so its lasting graphic goes as it gives way.
  AbilityPtr listed = FindAbility(currentScrollAbilityID);
  if (matches && listed) cached->HandBackLastingGraphics();
  // After a change of ID the cache takes the search result even if it is null: with 7 cached, 9 as
  // the current ID and no ability 9 to be found, the cache is emptied.
  if (listed || !matches) cached = std::move(listed);
  return cached;
}

void Tarq_Controller::SetCurrentScrollAbility(AbilityPtr ability) {
  // The ID must be read before the move below empties `ability`.
  currentScrollAbilityID = ability ? ability->abilityID : -1;
  _currentScrollAbility = std::move(ability);
}

int Tarq_Controller::ScrollAbilityCount() {
  return static_cast<int>(std::ranges::count_if(CurrentAbilities(), IsSelectable));
}

// Puts every scroll ability away, one after another, and then takes out the current one, or the
// first selectable one if the current one cannot be used.
Routine Tarq_Controller::SetupScrollAbilities() {
  if (ScrollAbilityCount() == 0) co_return;

  // This list is the routine's own, because CurrentAbilities() may change during the waits below.
  // It asks for scroll abilities of any kind, so one that is no longer selectable is put away too.
  const AbilityList scrollAbilities =
      FindAll(CurrentAbilities(), [](const AbilityPtr& ability) { return ability->IsAScrollAbility(); });
  for (const AbilityPtr& ability : scrollAbilities) {
    RoutineHandle puttingAway = StartRoutine(ability->DeinitializeScrollAbility(meEntity, false));
    co_await puttingAway;
    // The fighter may have gone out of play during the wait.
    if (!live()) co_return;
  }

  // Every change of a group asks for a set-up, so a set-up changes groups only when the selection is new.
  bool newlySelected = std::exchange(scrollGroupsPending, false);
  if (!IsSelectable(CurrentScrollAbility())) {
    SetCurrentScrollAbility(FindFirst(CurrentAbilities(), IsSelectable));
    newlySelected = true;
  }
  const AbilityPtr current = CurrentScrollAbility();
  // The count at the top was taken before the waits, so there may be nothing left to select.
  if (!current) co_return;
  // In the idle stance this switches the tied groups off instead of on.
  if (newlySelected) SwitchTiedGroups(*this, *current, !inIdleMode);

  // Not awaited: the set-up ends while this routine may still be running.
  StartRoutine(inIdleMode ? current->DeinitializeScrollAbility(meEntity, true)
                          : current->InitialiseScrollAbility(meEntity, playScrollAnimationOnEnable));
}

Routine Tarq_Controller::EnableScrollAbility(AbilityPtr scrollAbility, bool activateAesthetic) {
  if (!IsSelectable(scrollAbility)) co_return;
  // The groups follow the current ability, not the argument, so the caller makes scrollAbility
  // current first, as SelectScrollAbility does.
  if (const AbilityPtr current = CurrentScrollAbility()) SwitchTiedGroups(*this, *current, true);
  RoutineHandle takingOut = StartRoutine(scrollAbility->InitialiseScrollAbility(meEntity, activateAesthetic));
  co_await takingOut;
}

Routine Tarq_Controller::DisableScrollAbility(AbilityPtr scrollAbility, bool activateAesthetic) {
  // Being selectable is not required here, so an ability that has just been disabled can still be
  // put away.
  if (!scrollAbility || !scrollAbility->IsAScrollAbility()) co_return;
  SwitchTiedGroups(*this, *scrollAbility, false);
  RoutineHandle puttingAway = StartRoutine(scrollAbility->DeinitializeScrollAbility(meEntity, activateAesthetic));
  co_await puttingAway;
}

// A null `chosen` only puts the current ability away and leaves the selection unchanged.
Routine Tarq_Controller::SelectScrollAbility(AbilityPtr chosen, bool activateAesthetic) {
  // Must be read before the selection changes, or the ability to put away would be lost.
  const AbilityPtr left = CurrentScrollAbility();
  if (chosen) SetCurrentScrollAbility(chosen);
  // The chosen one is current while the last is put away, but its groups come on only once it is taken out.
  const int owed = chosen ? chosen->abilityID : -1;
  scrollGroupsOwedTo = owed;
  const engine::ScopeExit settled([this, owed] {
    // Clears only its own mark: if a selection of 4 is overtaken by one of 6, the mark reads 6
    // when the first ends, and it stays.
    if (scrollGroupsOwedTo == owed) scrollGroupsOwedTo = -1;
  });

  RoutineHandle leaving = StartRoutine(DisableScrollAbility(left, activateAesthetic));
  co_await leaving;
  // Meanwhile a later selection may have overtaken this one, or an import replaced the record.
  if (!chosen || chosen->abilityID != currentScrollAbilityID) co_return;
  // In the idle stance nothing is out: leaving it takes out what is current then.
  if (inIdleMode) co_return;
  // Looked up again rather than using `chosen`, so that a replacement record is the one taken out.
  RoutineHandle entering = StartRoutine(EnableScrollAbility(CurrentScrollAbility(), activateAesthetic));
  co_await entering;
}

Routine Tarq_Controller::JumpToScrollAbility(int abilityID) {
  const AbilityPtr chosen = FindAbility(abilityID);
  // Choosing what is already current does nothing, so it is not put away and taken out again.
  if (!IsSelectable(chosen) || chosen == CurrentScrollAbility()) co_return;
  Routine selecting = SelectScrollAbility(chosen, true);
  co_await selecting;
}

Routine Tarq_Controller::CycleScrollAbility(int step, bool activateAesthetic) {
  // With exactly one selectable ability nothing moves. With none the cycle goes on, and a null
  // neighbour makes SelectScrollAbility only put the current one away.
  if (ScrollAbilityCount() == 1) co_return;
  const AbilityPtr neighbour = FindNeighbour(CurrentAbilities(), CurrentScrollAbility(), step, IsSelectable);
  Routine selecting = SelectScrollAbility(neighbour, activateAesthetic);
  co_await selecting;
}

Routine Tarq_Controller::NextScrollAbility(bool activateAesthetic) { return CycleScrollAbility(1, activateAesthetic); }

Routine Tarq_Controller::PreviousScrollAbility(bool activateAesthetic) {
  return CycleScrollAbility(-1, activateAesthetic);
}

void Tarq_Controller::EquipScrollAbility(int abilityID) {
  if (IsOutOfPlay(*this)) return NoteChoice(*this, FindAbility(abilityID));
  StartRoutine(JumpToScrollAbility(abilityID));
}

void Tarq_Controller::EquipScrollAbility(const std::string& abilityName) {
  const AbilityPtr ability = FindAbility(abilityName);
  // Handing over the ID lets the other overload decide between noting the choice and starting a
  // routine.
  if (IsSelectable(ability)) EquipScrollAbility(ability->abilityID);
}

void Tarq_Controller::EquipNextScrollAbility(bool activateAesthetic) {
  if (IsOutOfPlay(*this)) {
    return NoteChoice(*this, FindNeighbour(CurrentAbilities(), CurrentScrollAbility(), 1, IsSelectable));
  }
  StartRoutine(NextScrollAbility(activateAesthetic));
}

void Tarq_Controller::EquipPreviousScrollAbility(bool activateAesthetic) {
  if (IsOutOfPlay(*this)) {
    return NoteChoice(*this, FindNeighbour(CurrentAbilities(), CurrentScrollAbility(), -1, IsSelectable));
  }
  StartRoutine(PreviousScrollAbility(activateAesthetic));
}

void Tarq_Controller::DisableCurrentScrollAbility(bool minNumberOfEnabledConstraint, int minNumberOfEnabledToDisable) {
  // With the constraint on and a minimum of 2, two selectable abilities let the current one be
  // disabled, while a single one is kept.
  if (minNumberOfEnabledConstraint && ScrollAbilityCount() < minNumberOfEnabledToDisable) return;
  if (const AbilityPtr current = CurrentScrollAbility()) DisableAbility(current->abilityID);
}

void Tarq_Controller::SwapCurrentScrollAbility(int newScrollAbilityID, bool minNumberOfEnabledConstraint,
                                               int minNumberOfEnabledToDisable) {
  const AbilityPtr incoming = FindAbility(newScrollAbilityID);
  // Only an ability that is listed but not yet selectable can be swapped in.
  if (!incoming || IsSelectable(incoming)) return;

  // Counted before EnableAbility can raise the number. With a limit of 3, three selectable
  // abilities make the current one give way, while with two nothing is disabled.
  const bool full = minNumberOfEnabledConstraint && ScrollAbilityCount() >= minNumberOfEnabledToDisable;
  const AbilityPtr outgoing = full ? CurrentScrollAbility() : nullptr;
  // Enabling comes first because EquipScrollAbility ignores an ability that is not selectable.
  EnableAbility(newScrollAbilityID);
  EquipScrollAbility(newScrollAbilityID);
  if (outgoing && outgoing != incoming) DisableAbility(outgoing->abilityID);
}

bool Tarq_Controller::CurrentScrollAbilityButtonPressed(bool onPress) {
  return ButtonPressed(ControllerButtonPressState::ActivateCurrentScrollAbility,
                       onPress ? ControllerButtonPressType::Press : ControllerButtonPressType::Hold);
}

void Tarq_Controller::CheckScrollAbilityKeyPress() {
  if (!CanActivateAbilitiesFromTriggers()) return;
  const auto pressed = [this](ControllerButtonPressState action) {
    return ButtonPressed(action, ControllerButtonPressType::Press);
  };
  if (nextScroll && pressed(ControllerButtonPressState::NextScrollAbility)) EquipNextScrollAbility(true);
  if (previousScroll && pressed(ControllerButtonPressState::PreviousScrollAbility)) EquipPreviousScrollAbility(true);

  // If several quick keys are pressed at once, the first match in list order wins. It is equipped
  // after the next and previous inputs are handled.
  const AbilityPtr picked = FindFirst(CurrentAbilities(), [this](const AbilityPtr& ability) {
    return IsSelectable(ability) && ability->ScrollQuickKeyPressed(meEntity);
  });
  if (picked) EquipScrollAbility(picked->abilityID);
}

}  // namespace tarq
