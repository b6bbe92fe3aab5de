#pragma once

#include <vector>

#include "toolkit/controller/ability_group_settings.h"
#include "toolkit/entity/graphic_timers.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Abilities and weapons that are enabled and disabled together, such as a stance or a power-up.
/// Also known as Tarq_Controller::AbilityGroup. `originator` is its owner.
class AbilityGroup : public AbilityGroupSettings, public std::enable_shared_from_this<AbilityGroup> {
 public:
  SETTINGS_OF(AbilityGroup, AbilityGroupSettings);

  enum class AbilityGroupButtonPressState { AbilityGroupEnable };
  enum class AbilityGroupAnimationState { AbilityGroupEnable };
  enum class AbilityGroupGraphicType { AbilityGroupEnable };
  /// How far a change reaches. A reload re-applies a group as it was saved, so it leaves the other groups, and the
  /// weapons that an enable or a disable equips, as they were saved too.
  enum class Reach { OtherGroupsToo, ThisGroupOnly };

  AbilityGroup();
  ~AbilityGroup();

  // Members, found anew on each call

  AbilityList GetOriginatorsAbilitiesAssignedToMyGroup(const EntityPtr& originator) const;
  WeaponList GetOriginatorsWeaponsAssignedToMyGroup(const EntityPtr& originator) const;

  // Switching

  /// The group's step of a frame.
  void GroupHandler(const EntityPtr& originator);
  bool ButtonPressed(const EntityPtr& originator, AbilityGroupButtonPressState state) const;
  void ToggleOnOff(const EntityPtr& originator);
  void ToggleOnOff(const EntityPtr& originator, bool enabled);
  Routine EnableAllAbilitiesAndWeapons(EntityPtr originator, bool ignorePointReset,
                                       Reach reach = Reach::OtherGroupsToo);
  Routine DisableAllAbilitiesAndWeapons(EntityPtr originator, float delay, Reach reach = Reach::OtherGroupsToo);
  /// Drops what earlier enablings still have in store: late members, cascades, the expiry and the set-up after the
  /// aesthetics.
  void CancelDelayedChanges();
  /// For a group on whose members are still to come on after its delay and have nothing that brings them on, as in a
  /// copy of a fighter: brings them on when they were due.
  void ResumeDelayedEnableOfMembers(const EntityPtr& originator);
  /// For a group on whose time set a disable that has not yet come, as a copy of a fighter has: starts it again, due
  /// when it was.
  void ResumeOwnTimedDisable(const EntityPtr& originator);
  /// After a load, and in a copy of a running fighter: starts again the next disable that other groups asked for, with
  /// the time that it had left, unless it is under way.
  void ResumeDisablesAskedFor(const EntityPtr& originator);

  // Points

  bool enableGroupPointsLimitReached() const { return groupPointLimit <= currentPointCount; }
  void AdjustEnableGroupPoints(float adjustmentValue);
  Routine AdjustGroupPointsOverTime(EntityPtr originator);

  // Graphics, animations and displays

  void CreateObjectPools();
  void ClearObjectPools();
  /// Fills the pool, or adds one object to it. Answers the last object made.
  ObjectHandle CreateAbilityGroupEnableObjects(bool createOne);
  Routine ActivateGraphic(EntityPtr originator, AbilityGroupGraphicType graphicType);
  void StartAnimation(AbilityGroupAnimationState state, Handle<Animator> animator);
  void EndAnimation(AbilityGroupAnimationState state, Handle<Animator> animator);
  void StartAnimationRunner(AbilityGroupAnimationState state, RunnerHandle animationRunner);
  void EndAnimationRunner(AbilityGroupAnimationState state, RunnerHandle animationRunner, float delay);
  /// `enabled` says whether the entity is selected; displays that do not depend on that are shown either way.
  void ShowAbilityGroupGUI(bool enabled);
  /// At a switch-on of the controller: a group that is still on shows again what lasts until its disable, which the
  /// rebuilt pools and a reactivated animator have lost.
  void ShowLastingAestheticsAgain(const EntityPtr& originator);
  /// Before a load, a reload or an enable at the start, after which the group shows its aesthetics afresh if it is on:
  /// puts away the enable graphics that are shown, and ends what the last enable left out until the disable.
  void PutAwayEnableAesthetics(const EntityPtr& originator);
  /// As its entity leaves play: puts away the enable graphic that lasts until the disable, which may be shown on
  /// another object, and one still waiting out its delay. A group still on shows it again at the return. A timed one
  /// finishes its time, and one still waiting out its delay shows only if its fighter is back in play by then.
  void PutAwayLastingGraphic();
  /// `ShowAbilityGroupGUI(false)`, but a display shown only on request that is among `shownForOthers` is left showing,
  /// and only this group stops writing to it.
  void HideAbilityGroupGUI(const std::vector<const SceneObject*>& shownForOthers);
  void UpdateAbilityGroupGUI();

  // Run-time state

  ObjectHandle activeEnableAbilitiesGraphic;  // the one shown last
  RoutineHandle pointsRoutine;

 private:
  void EnableMembersAndCascade(const EntityPtr& originator, Reach reach);
  void RunDelayedChange(Routine change);
  void DisableLater(const EntityPtr& originator, float delay, bool askedByAnother = false);
  Routine DisableWhenDue(EntityPtr originator, float due);
  void NoteDisablesAskedFor();
  Routine PlayEnableAesthetics(EntityPtr originator);
  void EndLastingAesthetics(const EntityPtr& originator);

  // Set while the enable aesthetics that last until the disable are out.
  bool lastingAestheticsOut_ = false;
  // Counts the times that the enable aesthetics were put away: a graphic still waiting out its delay then belongs to
  // an enable that is over.
  int aestheticsPutAway_ = 0;

  // Set while a change runs without waiting, so that a cascade which leads back here stops.
  bool beingEnabled_ = false;
  bool beingDisabled_ = false;

  std::vector<RoutineHandle> delayedChanges_;
  // Cancellations of the delayed changes, and disables: an enable that waited through one ends without its set-up.
  int cancellations_ = 0;

  struct TimedDisable {
    float due;  // game time
    RoutineHandle routine;
    bool askedByAnother;  // by another group's enable, rather than by this group's duration
  };
  std::vector<TimedDisable> timedDisables_;

  // The timers that hand back the enable graphics shown for a time.
  GraphicTimers enableGraphicTimers_;
  // Those that were still shown when the pool was last emptied, to finish their time.
  ObjectList shownWhenCleared_;
};

}  // namespace tarq
