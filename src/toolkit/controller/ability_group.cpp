#include "toolkit/controller/ability_group.h"

#include <algorithm>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/scalar.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

constexpr float kPauseAfterPointTick = 0.1F;  // seconds

bool Exists(const EntityPtr& entity) { return entity && entity->gameObject(); }

/// Sets a flag until the answer goes out of scope.
auto Hold(bool& flag) {
  flag = true;
  return engine::ScopeExit([&flag] { flag = false; });
}

AbilityGroupList GroupsListed(const Tarq_IEntity& entity, const IdList& groupIDs) {
  return FindAll(entity.AllAbilityGroups(),
                 [&](const AbilityGroupPtr& group) { return ListHas(groupIDs, group->groupID); });
}

void SetUpAgain(Tarq_IEntity& entity, bool equip, int weaponID, bool quickToggle) {
  const bool chosen = equip && weaponID >= 0;
  entity.SetupWeaponsAndScrollAbilities(chosen ? weaponID : -1, !chosen || quickToggle);
}

}  // namespace

AbilityList AbilityGroup::GetOriginatorsAbilitiesAssignedToMyGroup(const EntityPtr& originator) const {
  if (!originator) return {};
  const auto isMyName = [this](const std::string& name) {
    return engine::EqualIgnoringCase(engine::Trim(name), engine::Trim(groupName));
  };
  return FindAll(originator->CurrentAbilities(), [&](const AbilityPtr& ability) {
    return ability->allowAbilityGroupAssignment && (ListHas(ability->assignedAbilityGroupIDs, groupID) ||
                                                    std::ranges::any_of(ability->assignedAbilityGroupNames, isMyName));
  });
}

WeaponList AbilityGroup::GetOriginatorsWeaponsAssignedToMyGroup(const EntityPtr& originator) const {
  if (!originator) return {};
  return FindAll(originator->AllWeapons(), [this](const WeaponPtr& weapon) {
    return weapon->allowWeaponGroupAssignment &&
           (ListHas(weapon->assignedGroupIDs, groupID) || ListHas(weapon->assignedGroupNames, groupName));
  });
}

void AbilityGroup::GroupHandler(const EntityPtr& originator) {
  UpdateAbilityGroupGUI();
  if (toggleGroup) ToggleOnOff(originator);
  // The keyboard is the player's: a fighter that may not read triggers does not hear the group's key.
  const bool pressed = enableGroupedAbilitiesOnInput && originator->CanActivateAbilitiesFromTriggers() &&
                       ButtonPressed(originator, AbilityGroupButtonPressState::AbilityGroupEnable);
  // Points enable a group that is off: with a limit of 0 or below the count stays at the limit, and would otherwise
  // start the whole enable again each frame.
  if (pressed || (enableGroupViaPoints && !groupEnabled && enableGroupPointsLimitReached())) {
    Tarq_Utilities::RunOnHost(EnableAllAbilitiesAndWeapons(originator, false));
  }
}

bool AbilityGroup::ButtonPressed(const EntityPtr& originator, AbilityGroupButtonPressState /*state*/) const {
  if (enableOnInputGroupPointsLimitRequired && !enableGroupPointsLimitReached()) return false;
  return INPUT_BINDING(*this, abilityGroupEnable).WentDown(originator->inputManager());
}

void AbilityGroup::ToggleOnOff(const EntityPtr& originator) { ToggleOnOff(originator, !groupEnabled); }

void AbilityGroup::ToggleOnOff(const EntityPtr& originator, bool enabled) {
  toggleGroup = false;
  if (enabled == groupEnabled) return;
  Tarq_Utilities::RunOnHost(enabled ? EnableAllAbilitiesAndWeapons(originator, false)
                                    : DisableAllAbilitiesAndWeapons(originator, 0));
}

Routine AbilityGroup::EnableAllAbilitiesAndWeapons(EntityPtr originator, bool ignorePointReset, Reach reach) {
  // Not while its own disable runs: the set-up at the end equips the weapon again, which may enable this group at
  // once. With an enable duration, or groups that disable each other, each disable so undone left further disables
  // behind, and the group's routines doubled without end.
  if (beingEnabled_ || beingDisabled_ || !Exists(originator)) co_return;
  groupEnabled = true;
  groupEnableTime = Time::now();
  if (!ignorePointReset) currentPointCount = 0;
  EnableMembersAndCascade(originator, reach);

  if (abilityGroupEnableDuration > 0) DisableLater(originator, abilityGroupEnableDuration + abilityGroupEnableDelay);
  if (useAbilityGroupEnableAesthetics) {
    const int cancellationsAtStart = cancellations_;
    // On the host, so that the animation ends and hand IK comes back even when this routine is stopped.
    RoutineHandle aesthetics = Tarq_Utilities::RunOnHost(PlayEnableAesthetics(originator));
    co_await aesthetics;
    // Disabled or cancelled meanwhile, as by a load that found the group off: its set-up would equip for an enable now
    // undone.
    if (!Exists(originator) || cancellations_ != cancellationsAtStart) co_return;
  }

  const auto underWay = Hold(beingEnabled_);
  SetUpAgain(*originator, equipWeaponOnEnable && reach == Reach::OtherGroupsToo, equipWeaponOnEnableID,
             equipWeaponOnEnableQuickToggle);
}

void AbilityGroup::EnableMembersAndCascade(const EntityPtr& originator, Reach reach) {
  const auto underWay = Hold(beingEnabled_);
  for (const AbilityPtr& ability : GetOriginatorsAbilitiesAssignedToMyGroup(originator)) {
    RunDelayedChange(ability->Enable(abilityGroupEnableDelay, originator));
  }
  for (const WeaponPtr& weapon : GetOriginatorsWeaponsAssignedToMyGroup(originator)) {
    Tarq_Utilities::RunOnHost(weapon->Enable(0, originator, false, false));
  }

  if (!disableNewGroupOnEnable || reach == Reach::ThisGroupOnly) return;
  for (const AbilityGroupPtr& group : GroupsListed(*originator, disableGroupOnEnableIDs)) {
    if (!group->groupEnabled) continue;
    group->DisableLater(originator, abilityGroupEnableDelay, true);
  }
}

void AbilityGroup::RunDelayedChange(Routine change) {
  const RoutineHandle started = Tarq_Utilities::RunOnHost(std::move(change));
  delayedChanges_.push_back(started);
  std::erase_if(delayedChanges_, [](const RoutineHandle& listed) { return !listed.running(); });
}

// Nothing cancels a timed disable, not even a later enable or disable. Those due at one moment make one, however: a
// cascade can enable a group several times at once, and each of its disables, when due, would start the cascade again
// and leave more disables behind, doubling them without end.
void AbilityGroup::DisableLater(const EntityPtr& originator, float delay, bool askedByAnother) {
  std::erase_if(timedDisables_, [](const TimedDisable& listed) { return !listed.routine.running(); });
  const float due = Time::now() + delay;
  if (std::ranges::any_of(timedDisables_, [due](const TimedDisable& listed) { return listed.due == due; })) return;
  const RoutineHandle started = Tarq_Utilities::RunOnHost(
      askedByAnother ? DisableWhenDue(originator, due) : DisableAllAbilitiesAndWeapons(originator, delay));
  if (started.running()) timedDisables_.push_back({due, started, askedByAnother});
  NoteDisablesAskedFor();
}

// Counts down frame by frame, so that the record holds the time left whenever it is saved.
Routine AbilityGroup::DisableWhenDue(EntityPtr originator, float due) {
  while (Time::now() < due) {
    co_await WaitNextFrame();
    NoteDisablesAskedFor();
  }
  Routine disabling = DisableAllAbilitiesAndWeapons(std::move(originator), 0);
  co_await disabling;
}

void AbilityGroup::NoteDisablesAskedFor() {
  const float now = Time::now();
  disableAskedForIn = 0;
  for (const TimedDisable& listed : timedDisables_) {
    const bool pending = listed.askedByAnother && listed.due > now && listed.routine.running();
    const float left = listed.due - now;
    if (pending && (disableAskedForIn == 0 || left < disableAskedForIn)) disableAskedForIn = left;
  }
}

void AbilityGroup::ResumeDisablesAskedFor(const EntityPtr& originator) {
  // A set-up that was stopped part-way after the load has already started it.
  const auto running = [](const TimedDisable& listed) { return listed.askedByAnother && listed.routine.running(); };
  if (std::ranges::any_of(timedDisables_, running)) return;
  const float left = std::exchange(disableAskedForIn, 0.0F);
  if (left > 0) DisableLater(originator, left, true);
}

void AbilityGroup::ResumeDelayedEnableOfMembers(const EntityPtr& originator) {
  if (!groupEnabled || groupEnableTime == 0) return;
  const float left = groupEnableTime + abilityGroupEnableDelay - Time::now();
  std::erase_if(delayedChanges_, [](const RoutineHandle& listed) { return !listed.running(); });
  if (!(left > 0) || !delayedChanges_.empty()) return;
  for (const AbilityPtr& ability : GetOriginatorsAbilitiesAssignedToMyGroup(originator)) {
    RunDelayedChange(ability->Enable(left, originator));
  }
}

void AbilityGroup::ResumeOwnTimedDisable(const EntityPtr& originator) {
  if (!groupEnabled || !(abilityGroupEnableDuration > 0) || groupEnableTime == 0) return;
  const auto own = [](const TimedDisable& listed) { return !listed.askedByAnother && listed.routine.running(); };
  if (std::ranges::any_of(timedDisables_, own)) return;
  const float left = groupEnableTime + abilityGroupEnableDuration + abilityGroupEnableDelay - Time::now();
  DisableLater(originator, std::max(left, 0.0F));
}

void AbilityGroup::CancelDelayedChanges() {
  ++cancellations_;
  for (const RoutineHandle& change : std::exchange(delayedChanges_, {})) change.Stop();
  for (const TimedDisable& disable : std::exchange(timedDisables_, {})) disable.routine.Stop();
  // A record that a load reads in afterwards brings back its own; an older one, without it, none.
  disableAskedForIn = 0;
}

Routine AbilityGroup::DisableAllAbilitiesAndWeapons(EntityPtr originator, float delay, Reach reach) {
  if (delay > 0) co_await WaitSeconds(delay);
  if (beingDisabled_ || !Exists(originator)) co_return;

  const auto underWay = Hold(beingDisabled_);
  ++cancellations_;  // an enable still waiting on its aesthetics ends without its set-up
  for (const RoutineHandle& change : std::exchange(delayedChanges_, {})) change.Stop();
  groupEnabled = false;
  groupEnableTime = 0;
  for (const AbilityPtr& ability : GetOriginatorsAbilitiesAssignedToMyGroup(originator)) ability->Disable(originator);
  for (const WeaponPtr& weapon : GetOriginatorsWeaponsAssignedToMyGroup(originator)) weapon->Disable(originator, false);
  if (useAbilityGroupEnableAesthetics) EndLastingAesthetics(originator);

  const bool otherGroupsToo = reach == Reach::OtherGroupsToo;
  if (enableNewGroupOnDisable && otherGroupsToo) {
    for (const AbilityGroupPtr& group : GroupsListed(*originator, enableGroupOnDisableIDs)) {
      if (!group->groupEnabled) Tarq_Utilities::RunOnHost(group->EnableAllAbilitiesAndWeapons(originator, false));
    }
  }
  SetUpAgain(*originator, equipWeaponOnDisable && otherGroupsToo, equipWeaponOnDisableID,
             equipWeaponOnDisableQuickToggle);
}

void AbilityGroup::AdjustEnableGroupPoints(float adjustmentValue) {
  if (!groupEnabled) currentPointCount = engine::FiniteSum(currentPointCount, adjustmentValue);
  currentPointCount = std::max(currentPointCount, 0.0F);
}

Routine AbilityGroup::AdjustGroupPointsOverTime(EntityPtr originator) {
  if (!adjustPointsOverTime) co_return;
  while (originator && IsActive(originator->gameObject())) {
    co_await WaitSeconds(pointAdjustmentInterval);
    AdjustEnableGroupPoints(pointAdjustmentValue);
    currentPointCount = std::min(currentPointCount, groupPointLimit);
    co_await WaitSeconds(kPauseAfterPointTick);
  }
}

}  // namespace tarq
