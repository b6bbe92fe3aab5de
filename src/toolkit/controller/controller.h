#pragma once

#include "engine/core/event.h"
#include "engine/render/gui_pass.h"
#include "engine/scene/component.h"
#include "toolkit/abilities/ability_enums.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/controller/ai_rule.h"
#include "toolkit/controller/controller_enums.h"
#include "toolkit/controller/controller_settings.h"
#include "toolkit/controller/controller_state.h"
#include "toolkit/controller/mana_gui.h"
#include "toolkit/entity/text_map.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/weapon_enums.h"

namespace tarq {

/// Makes an object something that fights: it owns the entity's abilities, weapons and groups and decides when to use
/// them, from input or from rules. An operation addressed by identifier or name does nothing, or answers an empty
/// value, when nothing matches.
class Tarq_Controller : public Script, public ControllerSettings, public ControllerState, public engine::GuiListener {
 public:
  SETTINGS_OF(Tarq_Controller, ControllerSettings);

  using AbilityGroup = tarq::AbilityGroup;
  using AIRule = tarq::AIRule;
  using AIRuleTarget = tarq::AIRuleTarget;
  using AnimatorClipRunnerOverride = tarq::AnimatorClipRunnerOverride;
  using AutoTargetType = tarq::AutoTargetType;
  using ControllerAnimationState = tarq::ControllerAnimationState;
  using ControllerButtonPressState = tarq::ControllerButtonPressState;
  using ControllerButtonPressType = tarq::ControllerButtonPressType;
  using ControllerGraphicType = tarq::ControllerGraphicType;
  using ManaGUI = tarq::ManaGUI;
  using Weapon = tarq::Weapon;
  using WeaponState = tarq::WeaponState;

  using OnAbilityActivation = Event<const std::string&, int>;  // the ability's name and identifier
  using OnAbilityActivationCompleted = Event<const std::string&, int>;
  using OnTargetSet = Event<ObjectHandle>;  // absent when the target is removed
  using OnSoftTargetSet = Event<ObjectHandle>;
  using OnScrollAbilitySetAndUnset = Event<int, const std::string&, bool>;  // identifier, name, whether it was set
  using OnAbilityBeforeTarget = Event<int, bool>;  // identifier, whether the wait for a target begins or ends

  Tarq_Controller();
  ~Tarq_Controller() override;

  // Life cycle

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Starts afresh after the settings were overwritten.
  void Reload();
  /// Clears the pools and takes the settings of a save; Reload or the next enable puts them to work. An empty text
  /// leaves the settings as they are, and a working list that the text leaves out is built again from the configured
  /// one at its next use. Throws DataError.
  void RestoreFromJson(std::string_view text);
  /// A load reads whether an ability is enabled and whether a timed enable of its own was waiting, but not how much
  /// of the wait was left: such an ability has its whole time anew, as an enabled group has. The waits of earlier
  /// enables and loads, keyed on the time of theirs, end nothing. The waits run on the shared host, as in play, so
  /// this is for a fighter that is switched off too.
  void RestartLoadedTimedEnables();
  /// `weaponEquipID` is -1 for no weapon in particular.
  Routine InitialiseComponent(bool gameReload, int weaponEquipID);
  Routine SetupWeaponsAndScrollAbilities(int equipWeaponID, bool quickToggle);
  void SetupAbilityTriggerLinks();
  void CreatePools();
  void ClearAllPools();
  Handle<Camera> GetEntitiesCamera();
  /// Takes the animation event of that name. The sound is the movement controller's business.
  void TarqFootStep() {}

  // Events

  OnAbilityActivation onAbilityActivation;
  OnAbilityActivationCompleted onAbilityActivationComplete;
  OnTargetSet onTargetSet;
  OnSoftTargetSet onSoftTargetSet;
  OnScrollAbilitySetAndUnset onScrollAbilitySetAndUnset;
  OnAbilityBeforeTarget onAbilityBeforeTarget;

  void RaiseAbilityActivationEvent(const std::string& abilityName, int abilityID);
  void RaiseAbilityActivationCompleteEvent(const std::string& abilityName, int abilityID);
  void RaiseAbilityBeforeTargetEvent(int abilityID, bool enabled);
  void RaiseTargetSetEvent(ObjectHandle target);
  void RaiseSoftTargetSetEvent(ObjectHandle target);
  void RaiseScrollAbilitySetAndUnsetEvent(int scrollAbilityID, const std::string& scrollAbilityName, bool set);

  // Working lists: the configured entries themselves, with copies of global elements in place of placeholders

  const WeaponList& CurrentWeapons();
  void SetCurrentWeapons(WeaponList weapons);
  const AbilityList& CurrentAbilities();
  /// Appends: the working list is not emptied first.
  void SetCurrentAbilities(const AbilityList& abilities);
  void ReloadGlobalElements();
  Routine AddGlobalElementAtRunTime(Handle<Tarq_GlobalElement> globalElement, bool equipWeapon,
                                    bool enableGameTypeModification, GameType gameTypeModification);

  // Input

  bool ButtonPressed(ControllerButtonPressState state, ControllerButtonPressType pressType);
  bool CancelTriggered();
  void CheckForCancelInput();
  /// False while computer control has switched the player's inputs off.
  bool CanActivateAbilitiesFromTriggers() const;
  /// That of `entity`'s fighter, on or off (under a stun say); none for a thing.
  static Handle<Tarq_Controller> Of(const Tarq_IEntity& entity);
  /// Whether the player's view and ear take what `entity` does as the player's own: a thing's without a controller,
  /// and a fighter's whose controller, on or off, reads the player's input.
  static bool ActsForThePlayer(const Tarq_IEntity& entity);
  void KeyInputRecorder();
  void GenerateListOfAbilityInputComboKeys();
  const KeyList& GetRecordedKeyInputHistory() const { return recordedKeyInputHistory; }

  // Icons

  void SetupUIIcons();
  void AddIconUI(IconPtr icon);
  void RemoveIconUI(IconPtr icon);
  IconPtr FindIconUI(int iconID);
  IconPtr FindIconUI(const std::string& iconName);
  void DeleteIconUI(int iconID);
  void DeleteIconUI(const std::string& iconName);
  IdList FindIconsLinkedToWeapon(int weaponID);

  // Logs

  void AddToDiagnosticLog(const std::string& textLog);
  /// Whether a diagnostic line would go anywhere. Ask before building a text in code that runs every frame.
  bool WantsDiagnostics() const { return enableDiagnosticLogging || logDiagnosticToConsole; }
  void ClearDiagnosticLog();
  bool LogInformationAbout(LoggingType loggingType) const;
  Routine AddToAbilityLog(std::string text);

  // Mana and block durability, read and written wherever their integration types say they are held

  float currentMaxMana();
  void SetCurrentMaxMana(float value);
  float currentMana();
  void SetCurrentMana(float value);
  void RestoreMana();
  void AdjustMaxMana(float amount, bool restoreFullMana);
  void AdjustMana(float amount);
  void AdjustManaRegen(float amount);
  void RegenMana();
  void UpdateManaGUI();
  void ShowManaGUI(bool enabled);

  float currentMaxBlockDurability();
  void SetCurrentMaxBlockDurability(float value);
  float currentBlockDurability();
  void SetCurrentBlockDurability(float value);
  void RestoreBlockDurability();
  void AdjustMaxBlockDurability(float amount, bool restoreFullBlockDurability);
  void AdjustBlockDurability(float amount);
  void AdjustBlockDurabilityRegen(float amount);
  void RegenBlockDurability();

  // Activating abilities

  /// The ability pass of a frame: each ability in turn, until one activates.
  void AbilityWatcher();
  bool ActivateAbility(AbilityPtr ability, bool ignoreTriggerCheck, bool ignoreActivationPermittedCheck,
                       bool ignoreComboCheck, bool ignoreHoldPreparation);
  /// Whether a request to fire without input is taken now.
  bool OffersTriggers() const;
  /// Marks the ability to fire without input in the next pass.
  void TriggerAbility(int abilityID);
  void TriggerAbility(const std::string& abilityName);
  /// Activates at once, without the trigger, permission and combo checks.
  void ForceAbilityActivation(int abilityID);
  void ForceAbilityActivation(const std::string& abilityName);
  void TriggerCurrentScrollAbility();
  void EnableAbilitiesAfterEvent(int abilityID, AbilityEvent abilityEvent);
  void RandomlySwapAbilityPositions();

  // Permission to activate

  bool AbilityActivationPermitted();
  bool AbilitiesBlockedByActivationInterval();
  float TimeOfLastAbilityActivation() const { return timeOfLastAbilityActivation; }
  void EnableAbilityActivation();
  void DisableAbilityActivation();
  void TemporarilyDisableAbilityActivation(float duration);
  void TemporarilyAdjustAbilityActivationInterval(float intervalAdjustment);
  void ActivateHitRestrictsAbilityActivation();
  void ActivateHitRestrictsAbilityActivation(float duration);
  void DisableHitRestrictsAbilityActivation();

  // Activations under way

  void AddToActivatingAbilities(const AbilityPtr& ability);
  void RemoveFromActivatingAbilities(const AbilityPtr& ability);
  void AddToActiveMeleeAbilities(const AbilityPtr& ability, ObjectHandle abilityObject);
  void RemoveFromActiveMeleeAbilities(const AbilityPtr& ability, int abilityObjDisabledCountToRemove);
  bool IsActivatingAbility();
  bool IsActivatingAbility(const AbilityPtr& ability) const;
  /// Those that are activating, then those whose melee objects are still out.
  AbilityList GetActivatingAbilities() const;
  bool AbilityActivationCurrentlyInterrupted() const;
  void InterruptAbilityActivation(bool hitInterrupted);
  void ActivateHitInterruptsAbilityActivation();

  // Single abilities

  AbilityPtr FindAbility(int abilityID);
  AbilityPtr FindAbility(const std::string& abilityName);
  TextList GetAllAbilityNames(bool enabledOnly);
  TextMap GetAbilityDetails(int abilityID);
  TextMap GetAbilityDetails(const std::string& abilityName);
  Handle<Texture> GetAbilityIcon(int abilityID);
  std::string GetAbilityKey(int abilityID);
  std::string GetAbilityKey(const std::string& abilityName);
  void SetAbilityKey(int abilityID, KeyCode key, const EntityPtr& originator);
  void SetAbilityKey(int abilityID, const std::string& keyButton, const EntityPtr& originator);
  const EffectList& GetAbilitiesEffects(int abilityID);
  const EffectList& GetAbilitiesEffects(const std::string& abilityName);
  /// Counts as an effect link when the ability is given by its identifier.
  void ApplyAbilitiesEffects(int abilityID, ObjectHandle effectTarget, bool addedBySplash);
  void ApplyAbilitiesEffects(const std::string& abilityName, ObjectHandle effectTarget, bool addedBySplash);
  /// -1 when there is no such ability.
  int GetAbilityNextAvaliableComboID(int abilityID, bool aiActivated);
  int GetAbilityNextAvaliableComboID(const std::string& abilityName, bool aiActivated);
  /// True when there is no such ability.
  bool IsAbilityLastInComboChain(int abilityID);
  bool IsAbilityLastInComboChain(const std::string& abilityName);
  bool IsAbilityEnabled(int abilityID);
  bool IsAbilityEnabled(const std::string& abilityName);
  bool IsAbilityPrimed(int abilityID);
  bool IsAbilityPrimed(const std::string& abilityName);
  float GetAbilityRemainingCooldown(int abilityID, bool returnPercentage);
  float GetAbilityRemainingCooldown(const std::string& abilityName, bool returnPercentage);
  void EnableAbility(int abilityID);
  void EnableAbility(const std::string& abilityName);
  Routine EnableAbilityForDuration(int abilityID, float duration);
  void DisableAbility(int abilityID);
  void DisableAbility(const std::string& abilityName);
  void ToggleAbilityEnableState(int abilityID);
  void ToggleAbilityEnableState(const std::string& abilityName);
  /// From the working list only.
  void DeleteAbility(int abilityID);
  void DeleteAbility(const std::string& abilityName);
  void AdjustAbilityAmmo(int abilityID, int value);

  // Modifiers of all abilities, in percent

  float GetAbilityGlobalPrepareTimeAdjustment() const;
  float GetAbilityGlobalInitiationSpeedAdjustment() const;
  float GetAbilityGlobalCooldownAdjustment() const;
  float GetAbilityGlobalCritChanceAdjustment() const;
  float GetAbilityGlobalCritPotencyAdjustment() const;
  void AdjustAbilityGlobalPrepareTime(float value);
  void AdjustAbilityGlobalInitiationSpeedAdjustment(float value);
  void AdjustAbilityGlobalCooldown(float value);
  void AdjustAbilityGlobalCritChance(float value);
  void AdjustAbilityGlobalCritPotency(float value);
  void AdjustGlobalAbilityMissChance(float value);
  /// Rolls the miss chance: zero for a hit.
  Vector3 GetMissChancePositionOffset();

  // Targets

  ObjectHandle GetCurrentTarget() const { return targetObject; }
  ObjectHandle GetCurrentSoftTarget() const { return softTarget; }
  /// Sets the hard target at any range.
  void SetNewTarget(ObjectHandle target);
  /// False when the target is refused.
  bool SetTarget(ObjectHandle target, bool softTargetEnabled, bool ignoreRange, bool bypassTargeterLimits);
  void RemoveTarget(bool bypassRestrictions);
  void RemoveSoftTarget(bool bypassRestrictions);
  void SetWorldTarget(ObjectHandle target, Vector3 position);
  void RemoveWorldTarget(bool bypassRestrictions);
  void ShowTargetIndicator(bool enabled, ObjectHandle target);
  void ShowSoftTargetIndicator(bool enabled, ObjectHandle target);
  bool InRange(ObjectHandle target, float rangeMax) const;
  bool FacingTargetCheck(ObjectHandle target) const;

  // Picking targets

  /// Asks for a pick; NewTargetSelected says when it has been made.
  void SelectNewTarget(TargetType type, bool asSoftTarget);
  bool NewTargetSelected(TargetType type) const;
  bool WaitingForNewTarget() const;
  /// One pick by ray. `clickType` is "click" or "hover".
  void GetTarget(std::string_view clickType, TargetSelectType selectType);
  void TargetSelectHandler();
  void TargetDeselectHandler();
  void SoftTargetHandler();
  void TabTargetsHandler();
  void AutoTargetHandler();

  // Crosshair

  bool IsCrossHairOverrideActive(bool returnTrueIfNotSetup) const;
  void ToggleCrossHairOverrideBlock(bool blocked);
  void CheckCrossHairOverrideKeyPress();
  /// Takes the override down, with its graphic and pose, as letting go of its key does.
  void EndCrossHairOverride();
  /// Shows again what the target shows only while it is selected, which setting it up again hides.
  void ShowSelectedTargetsDisplays();
  ObjectHandle ActivateGraphic(ControllerGraphicType graphicType);
  /// Draws the crosshair.
  void OnGuiPass(engine::GuiPass& gui) override;

  // Animation states

  void StartAnimationRunner(ControllerAnimationState state, RunnerHandle animationRunner);
  void EndAnimationRunner(ControllerAnimationState state, RunnerHandle animationRunner, float delay);
  void StartAnimation(ControllerAnimationState state, Handle<Animator> animator);
  void EndAnimation(ControllerAnimationState state, Handle<Animator> animator);

  // Computer control

  void ToggleAI(bool enabled);
  /// One check of the rules.
  void AutoCastHandler();

  // Navigation

  void AINavigationHandler();
  void AINavigationWanderHandler();
  void AINavigationNewTargetInterval();
  void FindAINavigationDestination(bool forceNewDestination);
  void ClearAINavigationDestination();
  bool AINavigationEntityInSight(const EntityPtr& entity);
  bool AINavigationWithinStoppingDistance();
  /// Draws a new stopping distance; with `validateOnly`, only when the present one is out of its band.
  void AINavigationSetStoppingDistance(bool validateOnly);
  void AINavigationAtDestinationBehaviourManager();
  void AINavigationStopDestinationBehaviours();
  void AINavigationRotateAroundDestination();
  void AINavigationMoveAwayFromDestination(bool forceMoveAway);
  void AINavigationTurnToDestination();
  void AINavigationFallingHandler();
  /// Draws the entity's attention to an attacker.
  void AINavigationAlert(const EntityPtr& entityToBeAwareOf);
  bool AINavigationInProgress();
  void BlockAINavigation(bool enabled);
  /// Adds to what effects contribute to the speed.
  void AdjustNavSpeed(float speedAdjustment);
  /// Replaces what the weapon contributes to the speed.
  void SetWeaponNavSpeed(float speedAdjustment);

  // Equipping weapons. A quick toggle has neither clips nor a wait.

  WeaponPtr CurrentEquippedWeapon();
  void SetCurrentEquippedWeapon(WeaponPtr weapon);
  void WeaponWatcher();
  Routine SetupWeapons(int equipWeaponID, bool quickToggle);
  /// Equips or unequips one weapon, unless another toggle is under way.
  Routine ToggleWeapon(WeaponPtr weapon, WeaponState toggleType, bool quickToggle);
  Routine EquipWeapon(int weaponID, bool quickToggle);
  Routine EquipWeapon(std::string weaponName, bool quickToggle);
  Routine EquipWeapon(WeaponPtr weapon);
  Routine UnEquipCurrentEquippedWeapon(bool quickToggle);
  Routine EquipNextWeapon(bool quickToggle);
  Routine EquipPreviousWeapon(bool quickToggle);
  Routine DropCurrentWeapon(bool skipNextWeaponEquip);

  // Single weapons

  WeaponPtr FindWeapon(int weaponID);
  WeaponPtr FindWeapon(const std::string& weaponName);
  bool IsWeaponEnabled(int weaponID);
  bool IsWeaponEnabled(const std::string& weaponName);
  int NoOfEnabledWeapons();
  TextMap GetWeaponDetails(int weaponID);
  TextMap GetWeaponDetails(const std::string& weaponName);
  Handle<Texture> GetWeaponIcon(int weaponID);
  std::string GetWeaponEquipKey(int weaponID);
  std::string GetWeaponEquipKey(const std::string& weaponName);
  /// True when there is such a weapon. The weapon's own Enable swaps the two flags.
  bool EnableWeapon(int weaponID, bool equipWeapon, bool runSetup);
  bool EnableWeapon(const std::string& weaponName, bool equipWeapon, bool runSetup);
  bool DisableWeapon(int weaponID);
  bool DisableWeapon(const std::string& weaponName);
  void ToggleWeaponEnableState(int weaponID);
  void ToggleWeaponEnableState(const std::string& weaponName);
  /// From the working list only.
  void DeleteWeapon(int weaponID);
  void DeleteWeapon(const std::string& weaponName);
  void AdjustWeaponAmmo(int weaponID, int value);
  void SetWeaponAmmo(int weaponID, int value);

  // The equipped weapon

  void AdjustCurrentEquippedWeaponAmmo(int value, bool adjustAmmoOnly);
  bool CurrentEquippedWeaponHasAmmo();
  bool CurrentEquippedWeaponReloadRequired();
  /// The equipped weapon or the current scroll ability is.
  bool IsReloading();
  void CheckAmmoReload();
  void ActivateWeaponTrailOnCurrentEquippedWeapon(float duration, float delay, int graphicIteration,
                                                  const AbilityPtr& activatedAbility);
  void InterruptWeaponTrailOnCurrentEquippedWeapon();
  RunnerList GetCurrentEquippedWeaponAnimationRunners();
  AnimatorList GetCurrentEquippedWeaponAnimators();

  // Blocking and parrying. `blockedEntity` is the attacker; a zero hit point means none.

  bool isCurrentlyWeaponParrying();
  bool isCurrentlyWeaponBlocking();
  bool IsWeaponBlocking();
  void WeaponBlockAndParryWatcher();
  void StartWeaponBlocking();
  void StopWeaponBlocking();
  void ActivateWeaponParry();
  Routine PreventWeaponBlockingForDuration(float duration);
  Routine PreventWeaponParryForDuration(float duration);
  /// Plays the block's hold or release animations again after `delay`.
  Routine RefreshWeaponBlocking(float delay);
  Routine ActivateAutoWeaponBlock(float duration, float cooldown);
  /// True when the hit is parried.
  bool ActivateCurrentEquippedWeaponParryHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                 Vector3 abilityHitPoint, bool ignoreWeaponParry);
  /// True when the hit is blocked.
  bool ActivateCurrentEquippedWeaponBlockHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                 Vector3 abilityHitPoint, bool interruptWeaponBlock,
                                                 bool reduceWeaponBlockDurability);
  void ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction();

  // Ability groups

  Routine SetupAbilityGroups(bool initialSetup);
  void AbilityGroupWatcher();
  AbilityGroupPtr FindAbilityGroup(int groupID);
  AbilityGroupPtr FindAbilityGroup(const std::string& groupName);
  void AdjustAbilityGroupsEnablePoints(int groupID, float adjustmentValue);
  /// These run the change on the shared host; EnableAbilityGroup and DisableAbilityGroup run it on this component.
  void ToggleAbilityGroup(int groupID, bool enabled);
  virtual void ToggleAbilityGroup(const std::string& groupName, bool enabled);
  void EnableAbilityGroup(int groupID);
  void DisableAbilityGroup(int groupID);
  void DeleteAbilityGroup(int groupID);
  void DeleteAbilityGroup(const std::string& groupName);
  void ShowAbilityGroupsGUI(bool enabled);

  // Scroll abilities

  AbilityPtr CurrentScrollAbility();
  void SetCurrentScrollAbility(AbilityPtr ability);
  /// Counts the enabled ones.
  int ScrollAbilityCount();
  Routine SetupScrollAbilities();
  void CheckScrollAbilityKeyPress();
  /// Went down in this frame with `onPress`, otherwise is held.
  bool CurrentScrollAbilityButtonPressed(bool onPress);
  std::string GetScrollAbilityActivationKey() const;
  void EquipScrollAbility(int abilityID);
  void EquipScrollAbility(const std::string& abilityName);
  void EquipNextScrollAbility(bool activateAesthetic);
  void EquipPreviousScrollAbility(bool activateAesthetic);
  Routine JumpToScrollAbility(int abilityID);
  Routine NextScrollAbility(bool activateAesthetic);
  Routine PreviousScrollAbility(bool activateAesthetic);
  Routine EnableScrollAbility(AbilityPtr scrollAbility, bool activateAesthetic);
  Routine DisableScrollAbility(AbilityPtr scrollAbility, bool activateAesthetic);
  void DisableCurrentScrollAbility(bool minNumberOfEnabledConstraint, int minNumberOfEnabledToDisable);
  void SwapCurrentScrollAbility(int newScrollAbilityID, bool minNumberOfEnabledConstraint,
                                int minNumberOfEnabledToDisable);

  // Idle stance

  void CheckForIdleToggle();
  /// To whichever stance the entity is not in.
  Routine SwitchIdleMode(bool instant);
  Routine ToggleIdleMode(bool enabled, bool instant);

 private:
  // Life cycle and working lists

  void FindOwnParts();
  /// `ShowManaGUI(false)` and `ShowAbilityGroupsGUI(false)`, as at every enable, but a shared display that another
  /// selected entity shows is left to it.
  void HideManaGUIShownOnRequest();
  void HideAbilityGroupsGUIShownOnRequest();
  /// Before a load or a reload, whose set-up enables each group that is on again: puts away the enable graphics that
  /// are shown, which would otherwise finish their time beside those of the new enable.
  void PutAwayGroupAesthetics();
  /// The object that stood in for the entity's root can end while the entity lives on, as a carrier that put it down
  /// does; so can a parent whose entity this one took for its own.
  void FindOwnPartsIfGone();
  void StopOwnWork();
  void ScheduleRepeatingCalls();
  void TargetingPass();
  void DiscardWorkingLists();
  void DeleteFromWorkingList(const AbilityPtr& ability);
  /// Disables the ability after `wait` seconds, unless it has been disabled or enabled again since.
  void EndTimedEnableAfter(const AbilityPtr& ability, float wait);
  /// Gives the copy that takes the place of `replaced` the timed enable that is under way on it.
  void KeepTimedEnable(const AbilityPtr& copy, const Tarq_Ability& replaced);
  void ReloadAbilityCopies(const Tarq_Ability& placeholder);
  void ReloadWeaponCopy(const Weapon& placeholder);
  /// The pools of weapons and groups, and the indicators.
  void ClearEquipmentPools();
  void ClearAbilityPools(Tarq_Ability& ability);
  void CreateIndicators();
  void DestroyIndicators();

  // Scroll abilities

  Routine CycleScrollAbility(int step, bool activateAesthetic);
  Routine SelectScrollAbility(AbilityPtr chosen, bool activateAesthetic);
};

}  // namespace tarq
