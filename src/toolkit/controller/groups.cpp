// The controller's operations on its ability groups.

#include <algorithm>

#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/readouts.h"

namespace tarq {
namespace {

/// A deleted group leaves its members as they are, so nothing that it has started may switch them later.
void Delete(AbilityGroupList& groups, const AbilityGroupPtr& group) {
  if (!group) return;
  group->CancelDelayedChanges();
  group->pointsRoutine.Stop();
  EraseFirst(groups, group);
}

}  // namespace

Routine Tarq_Controller::SetupAbilityGroups(bool initialSetup) {
  // A load that came while the controller was not running leaves the restart to this set-up, whichever it is: the
  // load stopped the timed disable of each enabled group, which would otherwise stay enabled for good.
  const bool restartEnabled = !initialSetup || groupsAwaitRestart;
  const AbilityGroupList groups = AbilityGroups;
  // The restarts below reach no other group, so after a load each group's next disable that another group's enable
  // asked for comes from its record, with the time that it had left; before any restart waits on its aesthetics. So it
  // does in a copy of a running fighter, which comes without the disables under way.
  for (const AbilityGroupPtr& group : groups) group->ResumeDisablesAskedFor(meEntity);
  for (const AbilityGroupPtr& group : groups) {
    const bool restarts = restartEnabled && group->groupEnabled;
    if (restarts) {
      // Off and on again, so that members which are new or have been replaced follow the group and its time starts
      // again. Other groups were loaded as they were saved, and a cascade from here would switch them.
      constexpr auto kOnlyThis = AbilityGroup::Reach::ThisGroupOnly;
      RoutineHandle disabling = StartRoutine(group->DisableAllAbilitiesAndWeapons(meEntity, 0, kOnlyThis));
      co_await disabling;
      RoutineHandle enabling = StartRoutine(group->EnableAllAbilitiesAndWeapons(meEntity, false, kOnlyThis));
      co_await enabling;
    }
    if (initialSetup) {
      if (group->enableGroupOnStart) {
        group->PutAwayEnableAesthetics(meEntity);  // the group starts afresh, with aesthetics of its own
        StartRoutine(group->EnableAllAbilitiesAndWeapons(meEntity, false));
      } else if (!restarts) {
        group->ShowLastingAestheticsAgain(meEntity);
        // A copy of a running fighter comes with its groups on, but not with what their enables have still to do.
        group->ResumeDelayedEnableOfMembers(meEntity);
        group->ResumeOwnTimedDisable(meEntity);
      }
      if (group->disableGroupOnStart) StartRoutine(group->DisableAllAbilitiesAndWeapons(meEntity, 0));
    }
    if (group->pointsRoutine.running()) continue;  // an import leaves it running
    group->pointsRoutine = StartRoutine(group->AdjustGroupPointsOverTime(meEntity));
  }
  // Only once every group is through: a set-up stopped part-way leaves the rest to the next one.
  groupsAwaitRestart = false;
}

void Tarq_Controller::AbilityGroupWatcher() {
  // By index, and held: a change of group can delete groups.
  std::size_t next = 0;
  while (next < AbilityGroups.size()) AbilityGroupPtr(AbilityGroups[next++])->GroupHandler(meEntity);
}

AbilityGroupPtr Tarq_Controller::FindAbilityGroup(int groupID) {
  return FindFirst(AbilityGroups, [&](const AbilityGroupPtr& group) { return group->groupID == groupID; });
}

AbilityGroupPtr Tarq_Controller::FindAbilityGroup(const std::string& groupName) {
  return FindFirst(AbilityGroups, [&](const AbilityGroupPtr& group) { return group->groupName == groupName; });
}

void Tarq_Controller::AdjustAbilityGroupsEnablePoints(int groupID, float adjustmentValue) {
  if (const AbilityGroupPtr group = FindAbilityGroup(groupID)) group->AdjustEnableGroupPoints(adjustmentValue);
}

void Tarq_Controller::ToggleAbilityGroup(int groupID, bool enabled) {
  if (const AbilityGroupPtr group = FindAbilityGroup(groupID)) group->ToggleOnOff(meEntity, enabled);
}

void Tarq_Controller::ToggleAbilityGroup(const std::string& groupName, bool enabled) {
  if (const AbilityGroupPtr group = FindAbilityGroup(groupName)) group->ToggleOnOff(meEntity, enabled);
}

void Tarq_Controller::EnableAbilityGroup(int groupID) {
  const AbilityGroupPtr group = FindAbilityGroup(groupID);
  if (group) StartRoutine(group->EnableAllAbilitiesAndWeapons(meEntity, false));
}

void Tarq_Controller::DisableAbilityGroup(int groupID) {
  const AbilityGroupPtr group = FindAbilityGroup(groupID);
  if (group) StartRoutine(group->DisableAllAbilitiesAndWeapons(meEntity, 0));
}

void Tarq_Controller::DeleteAbilityGroup(int groupID) { Delete(AbilityGroups, FindAbilityGroup(groupID)); }

void Tarq_Controller::DeleteAbilityGroup(const std::string& groupName) {
  Delete(AbilityGroups, FindAbilityGroup(groupName));
}

void Tarq_Controller::ShowAbilityGroupsGUI(bool enabled) {
  for (const AbilityGroupPtr& group : AbilityGroups) group->ShowAbilityGroupGUI(enabled);
}

void Tarq_Controller::PutAwayGroupAesthetics() {
  for (const AbilityGroupPtr& group : AbilityGroups) group->PutAwayEnableAesthetics(meEntity);
}

void Tarq_Controller::HideAbilityGroupsGUIShownOnRequest() {
  const bool onRequest = std::ranges::any_of(AbilityGroups, [](const AbilityGroupPtr& group) {
    return group->onlyShowSliderWhenSelected || group->onlyShowTextWhenSelected ||
           group->onlyShowEnableDurationSliderWhenSelected || group->onlyShowEnableDurationTextWhenSelected;
  });
  const std::vector<const SceneObject*> shownForOthers =
      onRequest ? DisplaysShownForOthers(object()) : std::vector<const SceneObject*>{};
  for (const AbilityGroupPtr& group : AbilityGroups) group->HideAbilityGroupGUI(shownForOthers);
}

}  // namespace tarq
